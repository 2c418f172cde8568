#pragma once
// The logo in the toolbar: a picture shown centred that reports mouse presses.

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

namespace pellora {

/// Shows one picture centred; a left or right press calls the press callback.
class LogoPicture : public wxWindow {
  public:
    /// The picture control at pos with the given size.
    LogoPicture(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                const wxBitmap& picture);

    /// Called on every left or right press.
    void SetPressCallback(std::function<void()> callback) { m_onPress = std::move(callback); }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnPress(wxMouseEvent& event);

    wxBitmap m_picture;
    std::function<void()> m_onPress;
};

}  // namespace pellora
