#include "client/compose/mms_pane_scroll.h"

#include <algorithm>

namespace pellora {

int MmsPanePageStep(int scrollHeight) { return std::max(1, scrollHeight / 10); }

int MmsPaneLineStep(int scrollHeight) { return std::max(1, MmsPanePageStep(scrollHeight) / 10); }

int MmsPaneWheelScroll(int lines, int scrollHeight) {
    // The product is taken in long long so that a large line count cannot overflow before the
    // clamp.
    const long long pixels = static_cast<long long>(lines) * MmsPaneLineStep(scrollHeight);
    const long long page = MmsPanePageStep(scrollHeight);
    return static_cast<int>(std::clamp(pixels, -page, page));
}

}  // namespace pellora
