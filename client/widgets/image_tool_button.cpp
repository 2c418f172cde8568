/*
 * Draws a flat toolbar button from three bitmaps, picked by its enabled, hot and pressed state. A
 * left press released inside the button becomes a posted wxEVT_MENU command with its id. Enter,
 * leave and motion set the hot flag through SetHot, which also reports each change to the hover
 * callback. A left press captures the mouse and sets m_pressed, and the release decides whether a
 * command fires. Before a command, LetGo drops the hot look and parks the tool tip in m_heldTip,
 * and the next enter or move puts it back.
 */
#include "client/widgets/image_tool_button.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

namespace pellora {

ImageToolButton::ImageToolButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 const wxBitmap& normal, const wxBitmap& hot,
                                 const wxBitmap& disabled)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_normal(normal),
      m_hotImage(hot),
      m_disabled(disabled) {
    // The paint handler clears the whole face itself, which wxAutoBufferedPaintDC expects with
    // this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ImageToolButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &ImageToolButton::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &ImageToolButton::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &ImageToolButton::OnDown, this);
    Bind(wxEVT_LEFT_UP, &ImageToolButton::OnUp, this);
    Bind(wxEVT_MOTION, &ImageToolButton::OnMotion, this);
    // Losing the capture mid-press drops the pressed look, so no later release can fire a command.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = false;
        Refresh();
    });
}

bool ImageToolButton::Enable(bool enable) {
    const bool changed = wxWindow::Enable(enable);
    // wxWindow::Enable reports whether the state changed; disabling also clears pressed and hot,
    // so the hover callback hears false.
    if (changed) {
        if (!enable) {
            m_pressed = false;
            SetHot(false);
        }
        Refresh();
    }
    return changed;
}

void ImageToolButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    // A press keeps the hot image even while the captured pointer is outside. The 1-pixel push
    // only shows while also hot, so a 16 x 16 image on a 24 x 24 face sits at (4, 4), and at (5,
    // 5) when pressed.
    const wxBitmap& image = !IsEnabled()           ? m_disabled
                            : (m_hot || m_pressed) ? m_hotImage
                                                   : m_normal;
    if (!image.IsOk()) return;
    const wxSize size = GetClientSize();
    const int shift = m_pressed && m_hot ? 1 : 0;
    dc.DrawBitmap(image, (size.x - image.GetWidth()) / 2 + shift,
                  (size.y - image.GetHeight()) / 2 + shift, true);
}

void ImageToolButton::SetHot(bool hot) {
    // Only real changes repaint and reach the callback.
    if (hot == m_hot) return;
    m_hot = hot;
    Refresh();
    if (m_onHover) m_onHover(hot);
}

void ImageToolButton::OnEnter(wxMouseEvent& event) {
    RestoreToolTip();
    if (IsEnabled()) SetHot(true);
    event.Skip();
}

void ImageToolButton::OnMotion(wxMouseEvent& event) {
    // After a command the mouse may still rest here: the first move shows it hot again.
    if (!m_hot && !m_pressed && IsEnabled() && !HasCapture()) {
        RestoreToolTip();
        SetHot(true);
    }
    event.Skip();
}

void ImageToolButton::LetGo() {
    // The command may open a window that takes the mouse, so no leave arrives here: the button
    // drops its hot look (the status bar its prompt) and its tool tip now.
    SetHot(false);
    if (wxToolTip* tip = GetToolTip()) {
        m_heldTip = tip->GetTip();
        UnsetToolTip();
    }
}

void ImageToolButton::RestoreToolTip() {
    // An empty held tip means nothing was taken off, so a tip set meanwhile is left alone.
    if (m_heldTip.empty()) return;
    SetToolTip(m_heldTip);
    m_heldTip.clear();
}

void ImageToolButton::OnLeave(wxMouseEvent& event) {
    SetHot(false);
    event.Skip();
}

void ImageToolButton::OnDown(wxMouseEvent& event) {
    if (!IsEnabled()) return;
    m_pressed = true;
    // Capture makes the release arrive here even if the pointer has left the button.
    if (!HasCapture()) CaptureMouse();
    Refresh();
}

void ImageToolButton::OnUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    if (!m_pressed) return;
    m_pressed = false;
    Refresh();
    const wxPoint at = event.GetPosition();
    const wxSize size = GetClientSize();
    // A release outside the client area cancels: on a 24 x 24 button, a release at (24, 5) posts
    // nothing.
    if (!IsEnabled() || at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y) return;
    LetGo();
    wxCommandEvent command(wxEVT_MENU, GetId());
    command.SetEventObject(this);
    // Posted, so a handler that destroys windows never runs inside this button's handler.
    wxPostEvent(GetParent(), command);
}

}  // namespace pellora
