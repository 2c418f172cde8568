#pragma once
// A pane that scrolls its content vertically in pixels, with a scroll bar of its own along its
// right edge.

#include <wx/panel.h>

class wxScrollBar;
class wxScrollEvent;

namespace pellora {

/// A window whose content (Content(), the parent of what the pane shows) is taller than the
/// pane and moves up as the pane scrolls. The bar is a real one that the pointer drags; its line
/// step is a tenth of a tenth of the scroll height and its page step a tenth; the wheel over the
/// pane, its content or a window passed to ScrollOnWheel moves it by the line step per wheel
/// line (the notches times the desktop's lines per notch), at most one page a notch.
class PixelScrollPane : public wxPanel {
  public:
    /// The pane at pos of parent with the given size and window style.
    PixelScrollPane(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style);

    /// The parent of the pane's controls, as high as the scroll height.
    wxPanel* Content() const { return m_content; }
    /// The wheel over window (a control of the content) scrolls the pane.
    void ScrollOnWheel(wxWindow& window);

    /// The pane's scroll position (pixels from the top).
    int ScrollY() const { return m_scrollY; }
    /// Scrolls the pane to y (pixels), kept within the scroll range.
    void ScrollToY(int y);
    /// Sets the scrollable height (pixels); the position stays where it still fits.
    void SetScrollHeight(int height);
    /// The scrollable height (pixels).
    int ScrollHeight() const { return m_scrollHeight; }
    /// The pane's scroll bar.
    wxScrollBar* VerticalBar() const { return m_vBar; }

  private:
    void OnMouseWheel(wxMouseEvent& event);
    void OnBarScroll(wxScrollEvent& event);
    void LayOut();
    int MaxScrollY() const;

    wxScrollBar* m_vBar = nullptr;
    wxPanel* m_content = nullptr;
    int m_wheelRotation = 0;  ///< wheel turn not yet a whole notch
    int m_scrollY = 0;
    int m_scrollHeight = 0;
};

}  // namespace pellora
