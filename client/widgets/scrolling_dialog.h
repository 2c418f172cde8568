#pragma once
// The base of a resizable dialog whose content can be larger than its client area.

#include <wx/dialog.h>

#include "client/widgets/scroll_units.h"

class wxScrollBar;
class wxScrollEvent;

namespace pellora {

class CSizeGripBar;

/// A resizable dialog that scrolls its content while the client area is smaller than the
/// content's extent (set by the derived dialog), with scroll bars along the right and bottom
/// edges, and shows a size grip in the bottom-right corner when everything fits and the window
/// is not maximised. The derived dialog puts its controls into ContentArea(), then calls
/// PrepareScroll from its own initialisation; from then on every resize shows the content from
/// its origin again and recomputes the scroll state.
class CScrollingDialog : public wxDialog {
  public:
    /// The dialog of the given template id with caption; resizable, with minimise and maximise
    /// boxes. Nothing scrolls until PrepareScroll.
    CScrollingDialog(wxWindow* parent, int templateId, const wxString& caption);
    ~CScrollingDialog() override;

    /// The base initialisation: nothing to do; true.
    virtual bool OnInitDialog() { return true; }
    /// Scrolls the content back to the origin; both positions and thumbs 0.
    void ResetScroll();
    /// Recomputes units, maxima and positions for the client area; shows or hides the bars and
    /// the grip, and places the grip in the corner.
    void UpdateScroll();
    /// A vertical scroll request (thumbPosition counts for ThumbTrack).
    void OnVScroll(ScrollCode code, int thumbPosition);
    /// A horizontal scroll request.
    void OnHScroll(ScrollCode code, int thumbPosition);

    /// The window the content's controls are children of: it fills the client area but for the
    /// bars.
    wxWindow* ContentArea() const { return m_content; }
    /// The scroll state.
    const ScrollUnits& Units() const { return m_scroll; }
    /// The horizontal and the vertical scroll bar.
    wxScrollBar* HorizontalBar() const { return m_hBar; }
    wxScrollBar* VerticalBar() const { return m_vBar; }
    /// The size grip (nullptr before PrepareScroll).
    CSizeGripBar* SizeGrip() const { return m_wndSizeGrip; }
    /// Width of the vertical bar and height of the horizontal one (the grip's size).
    wxSize ScrollBarSize() const { return m_barSize; }
    /// True once PrepareScroll ran.
    bool IsScrollReady() const { return m_bScrollReady; }

  protected:
    /// Makes the base work: both positions 0, the content's extent in pixels, ready, and the
    /// size grip created visible in the client area's bottom-right corner; then the first
    /// UpdateScroll.
    void PrepareScroll(const wxSize& content);
    /// Whether the window is maximised now.
    virtual bool IsWindowMaximised() const { return IsMaximized(); }

  private:
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollEvent& event, ScrollAxis axis);
    void MoveContent(const ScrollShift& shift);
    void ShowBar(wxScrollBar* bar, bool shown, const wxRect& place, int pos, int max, int page);

    ScrollUnits m_scroll;
    wxRect m_rcContent;
    bool m_bScrollReady = false;
    CSizeGripBar* m_wndSizeGrip = nullptr;
    wxWindow* m_content = nullptr;
    wxScrollBar* m_hBar = nullptr;
    wxScrollBar* m_vBar = nullptr;
    wxSize m_barSize;
};

}  // namespace pellora
