/*
 * A borderless owner-drawn button whose bitmap strip holds three equal frames: normal, pressed and
 * hovered, from left to right. A one-shot timer started on entry sets the hover, and leaving
 * clears it. A click is the left button released inside, or space released while focused, and
 * Click sends it as wxEVT_BUTTON.
 */
#include "client/widgets/hover_button.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace pellora {

wxIMPLEMENT_ABSTRACT_CLASS(CHoverButton, wxWindow);

// The timer is owned by the button, so its ticks arrive as this window's wxEVT_TIMER.
CHoverButton::CHoverButton() : m_hoverTimer(this) {}

CHoverButton::CHoverButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : m_hoverTimer(this) {
    Create(parent, id, pos, size);
}

CHoverButton::~CHoverButton() { m_hoverTimer.Stop(); }

bool CHoverButton::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size) {
    // OnPaint redraws the whole control with no background erase.
    if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) {
        return false;
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    BindEvents();
    return true;
}

void CHoverButton::BindEvents() {
    Bind(wxEVT_PAINT, &CHoverButton::OnPaint, this);
    Bind(wxEVT_MOTION, &CHoverButton::OnMouseMove, this);
    Bind(wxEVT_ENTER_WINDOW, &CHoverButton::OnMouseMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &CHoverButton::OnMouseLeave, this);
    Bind(wxEVT_TIMER, &CHoverButton::OnMouseHover, this);
    Bind(wxEVT_LEFT_DOWN, &CHoverButton::OnLeftDown, this);
    // A double click arrives in place of the second press, so it presses too.
    Bind(wxEVT_LEFT_DCLICK, &CHoverButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CHoverButton::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CHoverButton::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CHoverButton::OnKeyUp, this);
    Bind(wxEVT_KILL_FOCUS, &CHoverButton::OnKillFocus, this);
}

bool CHoverButton::LoadBitmap(const wxBitmap& frames) {
    m_bmpFrames = frames;
    if (m_bmpFrames.IsOk()) {
        // A 90 x 30 strip gives 30 x 30 frames, and integer division drops any remainder of the
        // width.
        m_nFrameWidth = m_bmpFrames.GetWidth() / 3;
        m_nFrameHeight = m_bmpFrames.GetHeight();
    } else {
        m_nFrameWidth = 0;
        m_nFrameHeight = 0;
    }
    const wxSize size(m_nFrameWidth, m_nFrameHeight);
    SetMinSize(size);
    SetSize(size);
    Refresh();
    return true;
}

void CHoverButton::DrawItem(wxDC& dc, bool selected) {
    if (!m_bmpFrames.IsOk() || m_nFrameWidth <= 0 || m_nFrameHeight <= 0) return;
    wxMemoryDC memory;
    memory.SelectObjectAsSource(m_bmpFrames);
    int sourceX = 0;
    if (selected) {
        sourceX = m_nFrameWidth;
    } else if (m_bHover) {
        sourceX = 2 * m_nFrameWidth;
    }
    dc.Blit(0, 0, m_nFrameWidth, m_nFrameHeight, &memory, sourceX, 0, wxCOPY);
    memory.SelectObject(wxNullBitmap);
}

CHoverButton::Frame CHoverButton::ShownFrame() const {
    if (IsPressed()) return kPressed;
    return m_bHover ? kHovered : kNormal;
}

void CHoverButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawItem(dc, IsPressed());
}

void CHoverButton::Repaint() { Refresh(true); }

// ---------------------------------------------------------------------------------------------
// Hover tracking: one hover report per visit of the pointer, the leave report at once.

void CHoverButton::OnMouseMove(wxMouseEvent& event) {
    event.Skip();
    const bool inside = GetClientRect().Contains(event.GetPosition());
    // While the button is held, crossing the edge triggers a repaint.
    if (m_bMouseDown && inside != m_bPointerInside) {
        m_bPointerInside = inside;
        Repaint();
    }
    m_bPointerInside = inside;
    if (!m_bTracking && inside) {
        // Tracking is set only when the timer starts, so a failed start is retried on the next
        // move. While tracking, later moves leave the timer alone.
        m_bTracking = m_hoverTimer.StartOnce(kHoverTimeMs);
    }
}

void CHoverButton::OnMouseHover(wxTimerEvent&) {
    if (!m_bTracking) return;
    m_bHover = true;
    Repaint();
}

void CHoverButton::OnMouseLeave(wxMouseEvent& event) {
    event.Skip();
    m_hoverTimer.Stop();
    m_bTracking = false;
    m_bHover = false;
    m_bPointerInside = false;
    Repaint();
}

// ---------------------------------------------------------------------------------------------
// Pressing: the mouse button released over the button, or the space bar released, clicks.

void CHoverButton::OnLeftDown(wxMouseEvent& event) {
    // Taking focus lets space and focus loss reach the button.
    if (!IsEnabled()) return;
    if (AcceptsFocus()) SetFocus();
    m_bMouseDown = true;
    m_bPointerInside = GetClientRect().Contains(event.GetPosition());
    Repaint();
}

void CHoverButton::OnLeftUp(wxMouseEvent& event) {
    // Only a release that follows a press here counts.
    if (!m_bMouseDown) return;
    m_bMouseDown = false;
    const bool inside = GetClientRect().Contains(event.GetPosition());
    m_bPointerInside = inside;
    Repaint();
    if (inside) Click();
}

void CHoverButton::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_SPACE || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    // Key repeat sends further downs, and only the first one repaints.
    if (!m_bSpaceDown) {
        m_bSpaceDown = true;
        Repaint();
    }
}

void CHoverButton::OnKeyUp(wxKeyEvent& event) {
    // A space release whose press was not seen here goes on.
    if (event.GetKeyCode() != WXK_SPACE || !m_bSpaceDown) {
        event.Skip();
        return;
    }
    m_bSpaceDown = false;
    Repaint();
    Click();
}

void CHoverButton::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    // Losing focus with space held cancels the press without a click.
    if (!m_bSpaceDown) return;
    m_bSpaceDown = false;
    Repaint();
}

void CHoverButton::Click() {
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    // An unhandled click goes up to the parent.
    ProcessWindowEvent(click);
}

}  // namespace pellora
