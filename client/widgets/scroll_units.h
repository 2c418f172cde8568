#pragma once
// The scroll bookkeeping of a scrolling dialog: hidden units, maxima and positions of its two
// scroll bars, in units of 8 pixels across and 4 pixels down.

namespace pellora {

/// One of the two scroll bars.
enum class ScrollAxis { Horizontal, Vertical };

/// What a scroll bar asks for.
enum class ScrollCode {
    LineUp,         ///< line up / line left
    LineDown,       ///< line down / line right
    PageUp,         ///< page up / page left
    PageDown,       ///< page down / page right
    ThumbTrack,     ///< the thumb dragged to a position
    Top,            ///< top / left end
    Bottom,         ///< bottom / right end
    ThumbPosition,  ///< the thumb released (no change)
    EndScroll,      ///< the end of a scroll action (no change)
};

/// Pixels by which the content moves (positive: right or down).
struct ScrollShift {
    int dx = 0;
    int dy = 0;
};

/// Which scroll bars a viewport shows and the room left for the content.
struct ScrollViewport {
    int width = 0;
    int height = 0;
    bool horizontalBar = false;
    bool verticalBar = false;
};

/// The scroll state of a content of a given size in a client area.
class ScrollUnits {
  public:
    static constexpr int kHorizontalUnit = 8;  ///< pixels of one horizontal unit
    static constexpr int kVerticalUnit = 4;    ///< pixels of one vertical unit
    static constexpr int kHorizontalPage = 8;  ///< units of a horizontal page step

    /// Sets the content's extent in pixels.
    void SetContent(int width, int height);
    /// Back to the origin: both positions 0; the shift that moves the content back.
    ScrollShift Reset();
    /// Recomputes hidden units and maxima for a client area, keeping positions within them.
    void Update(int clientWidth, int clientHeight);
    /// The room of a client area of full size once the needed bars (of the given thickness)
    /// take their place; Update with the result's size gives the state that goes with it.
    ScrollViewport Fit(int fullWidth, int fullHeight, int verticalBarWidth,
                       int horizontalBarHeight) const;
    /// Applies a scroll request; the shift by which the content moves (zero when nothing moves).
    ScrollShift Scroll(ScrollAxis axis, ScrollCode code, int thumbPosition);
    /// True when the size grip shows: everything fits and the window is not maximised.
    bool GripShown(bool maximised) const;

    int HHiddenUnits() const { return m_nHHiddenUnits; }   ///< hidden width / 8 (may be < 0)
    int VHiddenUnits() const { return m_nVHiddenUnits; }   ///< hidden height / 4 (may be < 0)
    int HScrollMax() const { return m_nHScrollMax; }       ///< horizontal maximum, >= 0
    int VScrollMax() const { return m_nVScrollMax; }       ///< vertical maximum, >= 0
    int HScrollPos() const { return m_nHScrollPos; }       ///< horizontal position
    int VScrollPos() const { return m_nVScrollPos; }       ///< vertical position
    int ContentWidth() const { return m_contentWidth; }    ///< content width in pixels
    int ContentHeight() const { return m_contentHeight; }  ///< content height in pixels

  private:
    int Change(ScrollAxis axis, ScrollCode code, int thumbPosition) const;

    int m_nHHiddenUnits = 0;
    int m_nVHiddenUnits = 0;
    int m_nVScrollMax = 0;
    int m_nHScrollMax = 0;
    int m_nVScrollPos = 0;
    int m_nHScrollPos = 0;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
};

}  // namespace pellora
