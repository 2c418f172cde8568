#include "client/compose/mms_body_layout.h"

namespace pellora {

std::optional<int> MmsCaretScroll(int y, int caretLine, int step) {
    if (y <= kMmsLineHeight * caretLine + 49) return y + step;
    if (y >= kMmsLineHeight * caretLine + kMmsBodyTop) return y - 32;
    return std::nullopt;
}

std::optional<MmsBodyHeights> MmsBodyGrowth(int lines) {
    if (lines <= 33) return std::nullopt;
    return MmsBodyHeights{(lines + 2) * kMmsLineHeight, lines * kMmsLineHeight + 476};
}

}  // namespace pellora
