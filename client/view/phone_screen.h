#pragma once
// The telephone screen drawn behind the SMS text.

#include <wx/panel.h>

namespace pellora {

/// A panel painted as a telephone whose screen area holds one child (the SMS text).
class PhoneScreen : public wxPanel {
  public:
    /// Margins of the screen area inside the telephone.
    static constexpr int kSide = 10;
    static constexpr int kTop = 16;
    static constexpr int kBottom = 10;

    /// The panel as a child of parent.
    explicit PhoneScreen(wxWindow* parent);

  private:
    void OnPaint(wxPaintEvent& event);
};

}  // namespace pellora
