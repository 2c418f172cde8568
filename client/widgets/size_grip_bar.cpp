#include "client/widgets/size_grip_bar.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

namespace pellora {
namespace {

int Limited(int value, int minimum, int maximum) {
    if (maximum > 0) value = std::min(value, maximum);
    if (minimum > 0) value = std::max(value, minimum);
    return std::max(value, 1);
}

}  // namespace

CSizeGripBar::CSizeGripBar(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, wxID_ANY, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
    SetCursor(wxCursor(wxCURSOR_SIZENWSE));
    Bind(wxEVT_PAINT, &CSizeGripBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSizeGripBar::OnLeftDown, this);
    // A second press soon after the first arrives as a double click: it starts a drag too.
    Bind(wxEVT_LEFT_DCLICK, &CSizeGripBar::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSizeGripBar::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSizeGripBar::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSizeGripBar::OnCaptureLost, this);
}

wxSize CSizeGripBar::DraggedSize(const wxSize& start, int dx, int dy, const wxSize& minimum,
                                 const wxSize& maximum) {
    return wxSize(Limited(start.x + dx, minimum.x, maximum.x),
                  Limited(start.y + dy, minimum.y, maximum.y));
}

void CSizeGripBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // Three pairs of diagonal ridges towards the corner, as a sizing corner looks.
    const wxPen light(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    const wxPen dark(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    const int w = size.x;
    const int h = size.y;
    for (int step = 4; step < std::min(w, h); step += 4) {
        dc.SetPen(dark);
        dc.DrawLine(w - step, h - 1, w - 1, h - step);
        dc.DrawLine(w - step + 1, h - 1, w - 1, h - step + 1);
        dc.SetPen(light);
        dc.DrawLine(w - step - 1, h - 1, w - 1, h - step - 1);
    }
}

void CSizeGripBar::OnLeftDown(wxMouseEvent&) {
    wxWindow* top = wxGetTopLevelParent(this);
    if (!top || m_dragging) return;
    m_dragging = true;
    // The pointer's screen position: the grip itself moves with the corner while it is held.
    m_dragStart = wxGetMousePosition();
    m_sizeStart = top->GetSize();
    CaptureMouse();
}

void CSizeGripBar::OnMotion(wxMouseEvent& event) {
    if (!m_dragging || !event.LeftIsDown()) return;
    wxWindow* top = wxGetTopLevelParent(this);
    if (!top) return;
    const wxPoint now = wxGetMousePosition();
    const wxSize size = DraggedSize(m_sizeStart, now.x - m_dragStart.x, now.y - m_dragStart.y,
                                    top->GetMinSize(), top->GetMaxSize());
    if (size != top->GetSize()) top->SetSize(size);
}

void CSizeGripBar::OnLeftUp(wxMouseEvent&) { EndDrag(); }

void CSizeGripBar::OnCaptureLost(wxMouseCaptureLostEvent&) { EndDrag(); }

void CSizeGripBar::EndDrag() {
    if (!m_dragging) return;
    m_dragging = false;
    if (HasCapture()) ReleaseMouse();
    // The window may have stopped fitting its content while the grip was held: let it lay out
    // its bars and grip again.
    if (wxWindow* top = wxGetTopLevelParent(this)) top->SendSizeEvent();
}

}  // namespace pellora
