/*
 * Scrolls a content panel by moving it to y = -m_scrollY inside the pane, beside the pane's own
 * scroll bar. Bar events and wheel turns all end in ScrollToY, which clamps the position and
 * brings content and bar into step. LayOut places both children on each resize or height change
 * and then re-clamps through ScrollToY.
 */
#include "client/widgets/pixel_scroll_pane.h"

#include <wx/scrolbar.h>

#include <algorithm>

#include "client/widgets/pane_scroll_steps.h"

namespace pellora {

PixelScrollPane::PixelScrollPane(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style) {
    m_vBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_content =
        new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    // Skipping keeps the default size handling running.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
    });
    for (const auto& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
          wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        m_vBar->Bind(type, &PixelScrollPane::OnBarScroll, this);
    }
    Bind(wxEVT_MOUSEWHEEL, &PixelScrollPane::OnMouseWheel, this);
    // Mouse wheel events do not travel up to the parent, so the content needs its own binding.
    ScrollOnWheel(*m_content);
    LayOut();
}

void PixelScrollPane::ScrollOnWheel(wxWindow& window) {
    window.Bind(wxEVT_MOUSEWHEEL, &PixelScrollPane::OnMouseWheel, this);
}

void PixelScrollPane::OnMouseWheel(wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    // Rotation gathers across events until it makes a whole notch. With a delta of 120, two turns
    // of 60 make one notch, while a single turn of -60 stays pending because the division
    // truncates toward zero.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    m_wheelRotation += event.GetWheelRotation();
    const int notches = m_wheelRotation / delta;
    m_wheelRotation -= notches * delta;
    if (notches == 0) return;
    const int lines = notches * std::max(1, event.GetLinesPerAction());
    // A positive rotation lowers m_scrollY, moving the view up.
    ScrollToY(m_scrollY - PaneWheelScroll(lines, m_scrollHeight));
}

void PixelScrollPane::OnBarScroll(wxScrollEvent& event) {
    const wxEventType type = event.GetEventType();
    const int line = PaneLineStep(m_scrollHeight);
    const int page = PanePageStep(m_scrollHeight);
    if (type == wxEVT_SCROLL_LINEUP) {
        ScrollToY(m_scrollY - line);
    } else if (type == wxEVT_SCROLL_LINEDOWN) {
        ScrollToY(m_scrollY + line);
    } else if (type == wxEVT_SCROLL_PAGEUP) {
        ScrollToY(m_scrollY - page);
    } else if (type == wxEVT_SCROLL_PAGEDOWN) {
        ScrollToY(m_scrollY + page);
    } else {
        // Top, bottom, thumb and changed events all take the position the bar reports.
        ScrollToY(event.GetPosition());
    }
}

int PixelScrollPane::MaxScrollY() const {
    return std::max(0, m_scrollHeight - GetClientSize().GetHeight());
}

void PixelScrollPane::LayOut() {
    const wxSize client = GetClientSize();
    const int barWidth = m_vBar->GetBestSize().GetWidth();
    m_vBar->SetSize(client.GetWidth() - barWidth, 0, barWidth, client.GetHeight());
    // The content is as wide as the space left of the bar and as tall as the scroll height; the
    // ScrollToY call that follows re-clamps the offset for the new size.
    m_content->SetSize(0, -m_scrollY, std::max(0, client.GetWidth() - barWidth), m_scrollHeight);
    ScrollToY(m_scrollY);
}

void PixelScrollPane::ScrollToY(int y) {
    // With 1000 px of height in a 300 px pane, y runs from 0 to 700.
    m_scrollY = std::clamp(y, 0, MaxScrollY());
    m_content->Move(0, -m_scrollY);
    const int visible = GetClientSize().GetHeight();
    // The range is at least the visible height, so the thumb, one visible height long, always
    // fits.
    m_vBar->SetScrollbar(m_scrollY, std::max(1, visible), std::max(m_scrollHeight, visible),
                         PanePageStep(m_scrollHeight));
}

void PixelScrollPane::SetScrollHeight(int height) {
    m_scrollHeight = std::max(0, height);
    LayOut();
}

}  // namespace pellora
