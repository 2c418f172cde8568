/*
 * Pure geometry for the body edit: whether the pane scrolls toward the caret, and the heights that
 * longer text gives the edit and the pane.
 */
#include "client/compose/mms_body_layout.h"

#include <algorithm>

namespace pellora {

std::optional<int> MmsCaretScroll(int y, int caretLine, int step, int lineHeight) {
    const int h = std::max(1, lineHeight);
    if (y <= h * caretLine + 49) return y + step;
    if (y >= h * caretLine + kMmsBodyTop) return y - 32;
    return std::nullopt;
}

std::optional<MmsBodyHeights> MmsBodyGrowth(int lines, int lineHeight) {
    // Example: 40 lines of 16 pixels give (40 + 2) * 16 = 672 > 560, so edit 672 and pane 444 +
    // 672 = 1116.
    const int edit = (std::max(0, lines) + 2) * std::max(1, lineHeight);
    if (edit <= kMmsBodyHeight) return std::nullopt;
    return MmsBodyHeights{edit, kMmsBodyTop + edit};
}

}  // namespace pellora
