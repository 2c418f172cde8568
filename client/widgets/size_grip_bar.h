#pragma once
// The size grip of a scrolling dialog: a small square in the client area's bottom-right corner
// that resizes the window when dragged.

#include <wx/window.h>

namespace pellora {

/// The bottom-right sizing corner as a control (id 59936; the toolkit takes no id as high, so
/// its window gets one of its own): dragging it with the left button
/// resizes the top-level window it lies in, within that window's minimum and maximum sizes. The
/// grip stays shown while it is held.
class CSizeGripBar : public wxWindow {
  public:
    /// The grip's control id.
    static constexpr int kId = 59936;

    /// The grip window at pos of parent with the given size.
    CSizeGripBar(wxWindow* parent, const wxPoint& pos, const wxSize& size);

    /// The window size a drag by (dx, dy) from start gives, within limits (a component of -1
    /// in minimum or maximum means no limit).
    static wxSize DraggedSize(const wxSize& start, int dx, int dy, const wxSize& minimum,
                              const wxSize& maximum);
    /// True while a drag is in progress.
    bool IsDragging() const { return m_dragging; }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void EndDrag();

    bool m_dragging = false;
    wxPoint m_dragStart;  ///< screen position of the pointer when the drag began
    wxSize m_sizeStart;   ///< the window's size then
};

}  // namespace pellora
