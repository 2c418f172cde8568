/*
 * Keeps the scroll state of one content in a client area, counted in units of 8 pixels across and
 * 4 down. Fit picks the bars and the room they leave. Update turns that room into hidden units and
 * maxima. Scroll turns a request into a clamped position change plus the pixel shift the caller
 * applies to the content. Update must run before Scroll, since the maxima start at 0.
 */
#include "client/widgets/scroll_units.h"

#include <algorithm>

namespace pellora {

void ScrollUnits::SetContent(int width, int height) {
    m_contentWidth = width;
    m_contentHeight = height;
}

ScrollShift ScrollUnits::Reset() {
    // Vertical position 3 gives dy = 12, so the content moves 12 pixels back down.
    const ScrollShift shift{m_nHScrollPos * kHorizontalUnit, m_nVScrollPos * kVerticalUnit};
    m_nHScrollPos = 0;
    m_nVScrollPos = 0;
    return shift;
}

void ScrollUnits::Update(int clientWidth, int clientHeight) {
    // Integer division drops the fraction towards zero, also for a negative difference.
    m_nHHiddenUnits = (m_contentWidth - clientWidth) / kHorizontalUnit;
    m_nVHiddenUnits = (m_contentHeight - clientHeight) / kVerticalUnit;
    // Content 1000 wide in a client 300 wide gives 700 / 8 = 87 units, which leaves 4 pixels out
    // of reach; a wider client gives a negative count and maximum 0.
    m_nHScrollMax = std::max(m_nHHiddenUnits, 0);
    m_nHScrollPos = std::min(m_nHScrollPos, m_nHScrollMax);
    m_nVScrollMax = std::max(m_nVHiddenUnits, 0);
    m_nVScrollPos = std::min(m_nVScrollPos, m_nVScrollMax);
}

ScrollViewport ScrollUnits::Fit(int fullWidth, int fullHeight, int verticalBarWidth,
                                int horizontalBarHeight) const {
    // A bar that appears takes room from the other direction, which may need its bar in turn;
    // two rounds settle it, the third only confirms.
    ScrollViewport view{fullWidth, fullHeight, false, false};
    for (int round = 0; round < 3; ++round) {
        // A difference under one unit, such as 7 pixels across, counts as fitting and needs no
        // bar.
        const bool h = (m_contentWidth - view.width) / kHorizontalUnit > 0;
        const bool v = (m_contentHeight - view.height) / kVerticalUnit > 0;
        view.horizontalBar = h;
        view.verticalBar = v;
        view.width = std::max(0, fullWidth - (v ? verticalBarWidth : 0));
        view.height = std::max(0, fullHeight - (h ? horizontalBarHeight : 0));
    }
    return view;
}

int ScrollUnits::Change(ScrollAxis axis, ScrollCode code, int thumbPosition) const {
    const bool vertical = axis == ScrollAxis::Vertical;
    const int pos = vertical ? m_nVScrollPos : m_nHScrollPos;
    const int max = vertical ? m_nVScrollMax : m_nHScrollMax;
    switch (code) {
        case ScrollCode::LineUp:
            return -1;
        case ScrollCode::LineDown:
            return 1;
        case ScrollCode::PageUp:
            // A vertical page spans all hidden units, so one page step from the top reaches the
            // end.
            return vertical ? -std::max(m_nVHiddenUnits, 1) : -kHorizontalPage;
        case ScrollCode::PageDown:
            return vertical ? std::max(m_nVHiddenUnits, 1) : kHorizontalPage;
        case ScrollCode::ThumbTrack:
            return thumbPosition - pos;
        case ScrollCode::Top:
            return -pos;
        case ScrollCode::Bottom:
            return max - pos;
        case ScrollCode::ThumbPosition:
        case ScrollCode::EndScroll:
            return 0;
    }
    return 0;
}

ScrollShift ScrollUnits::Scroll(ScrollAxis axis, ScrollCode code, int thumbPosition) {
    const bool vertical = axis == ScrollAxis::Vertical;
    int& pos = vertical ? m_nVScrollPos : m_nHScrollPos;
    const int max = vertical ? m_nVScrollMax : m_nHScrollMax;
    // Keeps the position within 0 .. max: at position 2, a vertical PageUp of -5 becomes -2.
    const int change = std::clamp(Change(axis, code, thumbPosition), -pos, max - pos);
    if (change == 0) return {};
    pos += change;
    if (vertical) return {0, -change * kVerticalUnit};
    return {-change * kHorizontalUnit, 0};
}

bool ScrollUnits::GripShown(bool maximised) const {
    return m_nHHiddenUnits <= 0 && m_nVHiddenUnits <= 0 && !maximised;
}

}  // namespace pellora
