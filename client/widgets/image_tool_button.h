#pragma once
// One toolbar button drawn from its own images: normal, under the mouse, and disabled.

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>
#include <string>

namespace pellora {

/// A flat picture button. A click sends the menu command of its id to its parent chain; while
/// the mouse rests on it, the hover callback gets true (and false when it leaves).
class ImageToolButton : public wxWindow {
  public:
    /// The button at pos with the given size; images may be invalid (then nothing is drawn).
    ImageToolButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                    const wxBitmap& normal, const wxBitmap& hot, const wxBitmap& disabled);

    /// Called with true when the mouse enters the button and false when it leaves.
    void SetHoverCallback(std::function<void(bool)> callback) { m_onHover = std::move(callback); }

    /// Whether the mouse rests on the button.
    bool IsHot() const { return m_hot; }

    bool Enable(bool enable = true) override;

  private:
    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnDown(wxMouseEvent& event);
    void OnUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void SetHot(bool hot);
    void LetGo();
    void RestoreToolTip();

    wxBitmap m_normal, m_hotImage, m_disabled;
    bool m_hot = false;
    bool m_pressed = false;
    std::function<void(bool)> m_onHover;
    wxString m_heldTip;  ///< the tool tip taken off while a command runs
};

}  // namespace pellora
