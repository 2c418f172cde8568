#pragma once
// The main frame's toolbar: nine picture buttons, two separators and the logo.

#include <wx/panel.h>

#include <functional>
#include <map>
#include <string>

namespace pellora {

class ImageToolButton;
class LogoPicture;

/// The toolbar strip at the top of the main window.
class ShellToolBar : public wxPanel {
  public:
    /// Size of one button (image 55 x 55 plus the toolbar's margins).
    static constexpr int kButtonWidth = 62;
    static constexpr int kButtonHeight = 61;
    /// Width of a separator, and of the separator that holds the logo.
    static constexpr int kSeparatorWidth = 8;
    static constexpr int kLogoSeparatorWidth = 173;
    /// The logo picture's left and right edges.
    static constexpr int kLogoLeft = 595;
    static constexpr int kLogoRight = 843;
    /// Height of the strip.
    static constexpr int kHeight = kButtonHeight + 4;

    /// The toolbar of parent; hover(prompt) receives the status prompt of the button under the
    /// mouse, or an empty text when the mouse left it.
    ShellToolBar(wxWindow* parent, int id, std::function<void(const std::string&)> hover);

    /// The button of a command (client number), nullptr when the toolbar has none.
    ImageToolButton* Button(int command) const;
    /// The logo picture.
    LogoPicture* Logo() const { return m_logo; }

  private:
    std::map<int, ImageToolButton*> m_buttons;
    LogoPicture* m_logo = nullptr;
};

}  // namespace pellora
