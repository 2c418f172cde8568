/*
 * Scrolls a dialog's content by moving the children of a content window instead of using the
 * toolkit's own scrolling. CodeOf maps the events of the dialog's own scroll bars to requests for
 * ScrollUnits, and MoveContent applies the resulting pixel shift to each child. UpdateScroll is
 * the one layout step: fit the bars, size the content area, then place the bars and the grip.
 * Until PrepareScroll runs, a resize only stretches the content area; after that, each resize
 * returns the content to its origin and lays out again.
 */
#include "client/widgets/scrolling_dialog.h"

#include <wx/scrolbar.h>

#include <algorithm>
#include <optional>

#include "client/widgets/size_grip_bar.h"

namespace pellora {
namespace {

/// Thinnest scroll bar the dialog uses, when the theme asks for less.
constexpr int kMinBarThickness = 12;

/// The scroll request a scroll bar event stands for.
std::optional<ScrollCode> CodeOf(wxEventType type) {
    if (type == wxEVT_SCROLL_LINEUP) return ScrollCode::LineUp;
    if (type == wxEVT_SCROLL_LINEDOWN) return ScrollCode::LineDown;
    if (type == wxEVT_SCROLL_PAGEUP) return ScrollCode::PageUp;
    if (type == wxEVT_SCROLL_PAGEDOWN) return ScrollCode::PageDown;
    if (type == wxEVT_SCROLL_THUMBTRACK) return ScrollCode::ThumbTrack;
    if (type == wxEVT_SCROLL_TOP) return ScrollCode::Top;
    if (type == wxEVT_SCROLL_BOTTOM) return ScrollCode::Bottom;
    if (type == wxEVT_SCROLL_THUMBRELEASE) return ScrollCode::ThumbPosition;
    if (type == wxEVT_SCROLL_CHANGED) return ScrollCode::EndScroll;
    // Any other event type yields no request, and OnScroll then ignores it.
    return std::nullopt;
}

}  // namespace

CScrollingDialog::CScrollingDialog(wxWindow* parent, int templateId, const wxString& caption)
    : wxDialog(parent, templateId, caption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                   wxRESIZE_BORDER) {
    // The bars are siblings of the content window, not its children, so MoveContent never moves
    // them.
    m_content = new wxWindow(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxBORDER_NONE);
    m_hBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_vBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    // At least 12 pixels; this thickness also sizes the grip and the room taken from the content
    // area.
    m_barSize = wxSize(std::max(m_vBar->GetBestSize().x, kMinBarThickness),
                       std::max(m_hBar->GetBestSize().y, kMinBarThickness));
    m_hBar->Hide();
    m_vBar->Hide();
    const wxEventTypeTag<wxScrollEvent> types[] = {
        wxEVT_SCROLL_LINEUP,   wxEVT_SCROLL_LINEDOWN,     wxEVT_SCROLL_PAGEUP,
        wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,   wxEVT_SCROLL_TOP,
        wxEVT_SCROLL_BOTTOM,   wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
    };
    // Each bar gets all nine event types; the lambda carries the axis, since CodeOf reads only the
    // type.
    for (const auto& type : types) {
        m_hBar->Bind(type, [this](wxScrollEvent& e) { OnScroll(e, ScrollAxis::Horizontal); });
        m_vBar->Bind(type, [this](wxScrollEvent& e) { OnScroll(e, ScrollAxis::Vertical); });
    }
    Bind(wxEVT_SIZE, &CScrollingDialog::OnSize, this);
    // The maximised state may reach the window just before or just after its new size.
    Bind(wxEVT_MAXIMIZE, [this](wxMaximizeEvent& event) {
        event.Skip();
        if (m_bScrollReady) UpdateScroll();
    });
}

CScrollingDialog::~CScrollingDialog() {
    // The grip goes before the dialog.
    if (m_wndSizeGrip) m_wndSizeGrip->Destroy();
    m_wndSizeGrip = nullptr;
}

void CScrollingDialog::PrepareScroll(const wxSize& content) {
    m_scroll.Reset();
    m_rcContent = wxRect(wxPoint(0, 0), content);
    m_scroll.SetContent(content.x, content.y);
    m_bScrollReady = true;
    // The grip is made only once; a later PrepareScroll reuses it, and UpdateScroll places it
    // again.
    if (!m_wndSizeGrip) {
        const wxSize client = GetClientSize();
        m_wndSizeGrip = new CSizeGripBar(
            this, wxPoint(client.x - m_barSize.x, client.y - m_barSize.y), m_barSize);
    }
    UpdateScroll();
}

void CScrollingDialog::ResetScroll() {
    // The thumbs are set here because Reset changes only the bookkeeping.
    MoveContent(m_scroll.Reset());
    m_hBar->SetThumbPosition(0);
    m_vBar->SetThumbPosition(0);
}

void CScrollingDialog::UpdateScroll() {
    const wxSize client = GetClientSize();
    // Fit must come first, because Update's hidden units depend on the room left once the bars
    // take theirs.
    const ScrollViewport view = m_scroll.Fit(client.x, client.y, m_barSize.x, m_barSize.y);
    m_scroll.Update(view.width, view.height);
    m_content->SetSize(0, 0, view.width, view.height);
    const bool maximised = IsWindowMaximised();
    if (m_wndSizeGrip) {
        // A grip that is held stays until it is let go.
        m_wndSizeGrip->Show(m_scroll.GripShown(maximised) || m_wndSizeGrip->IsDragging());
    }
    // With a client of 400 x 300 and both bars 12 thick, the content gets 388 x 288. The
    // horizontal bar sits at (0, 288) and is 388 wide, the vertical bar at (388, 0) and 288 high,
    // which leaves the 12 x 12 corner for the grip.
    ShowBar(m_hBar, view.horizontalBar, wxRect(0, view.height, view.width, m_barSize.y),
            m_scroll.HScrollPos(), m_scroll.HScrollMax(), ScrollUnits::kHorizontalPage);
    ShowBar(m_vBar, view.verticalBar, wxRect(view.width, 0, m_barSize.x, view.height),
            m_scroll.VScrollPos(), m_scroll.VScrollMax(), std::max(m_scroll.VHiddenUnits(), 1));
    // Raise keeps the grip above the bars and the content window it may overlap.
    if (!maximised && m_wndSizeGrip) {
        const wxSize grip = m_wndSizeGrip->GetSize();
        m_wndSizeGrip->Move(client.x - grip.x, client.y - grip.y);
        m_wndSizeGrip->Raise();
        m_wndSizeGrip->Refresh();
    }
}

void CScrollingDialog::ShowBar(wxScrollBar* bar, bool shown, const wxRect& place, int pos, int max,
                               int page) {
    // Thumb positions run 0 .. max, one step per unit.
    bar->SetScrollbar(pos, 1, max + 1, page, false);
    bar->SetSize(place);
    bar->Show(shown);
    bar->Refresh();
}

void CScrollingDialog::OnVScroll(ScrollCode code, int thumbPosition) {
    MoveContent(m_scroll.Scroll(ScrollAxis::Vertical, code, thumbPosition));
    // The thumb takes the clamped position, so a drag past the maximum snaps back to it.
    m_vBar->SetThumbPosition(m_scroll.VScrollPos());
}

void CScrollingDialog::OnHScroll(ScrollCode code, int thumbPosition) {
    MoveContent(m_scroll.Scroll(ScrollAxis::Horizontal, code, thumbPosition));
    m_hBar->SetThumbPosition(m_scroll.HScrollPos());
}

void CScrollingDialog::OnScroll(wxScrollEvent& event, ScrollAxis axis) {
    const std::optional<ScrollCode> code = CodeOf(event.GetEventType());
    if (code) {
        if (axis == ScrollAxis::Vertical) {
            OnVScroll(*code, event.GetPosition());
        } else {
            OnHScroll(*code, event.GetPosition());
        }
    }
    // The event goes on to other handlers as well.
    event.Skip();
}

void CScrollingDialog::MoveContent(const ScrollShift& shift) {
    if (shift.dx == 0 && shift.dy == 0) return;
    // Only direct children move; the content window itself stays at the origin.
    for (wxWindow* child : m_content->GetChildren()) {
        child->Move(child->GetPosition() + wxPoint(shift.dx, shift.dy));
    }
    m_content->Refresh();
}

void CScrollingDialog::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (!m_bScrollReady) {
        // Nothing scrolls yet: the content area only follows the client area.
        m_content->SetSize(GetClientSize());
        return;
    }
    // Update clamps positions without moving the children, so resetting first keeps the children
    // in step with the position.
    ResetScroll();
    UpdateScroll();
    // Once more after the events in flight: a new maximised state may follow its size.
    CallAfter([this] { UpdateScroll(); });
}

}  // namespace pellora
