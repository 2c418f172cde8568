#include "client/widgets/pane_scroll_steps.h"

#include <algorithm>

namespace pellora {

int PanePageStep(int scrollHeight) { return std::max(1, scrollHeight / 10); }

int PaneLineStep(int scrollHeight) { return std::max(1, PanePageStep(scrollHeight) / 10); }

int PaneWheelScroll(int lines, int scrollHeight) {
    // The product is taken in long long so a large line count cannot overflow before the clamp.
    const long long pixels = static_cast<long long>(lines) * PaneLineStep(scrollHeight);
    const long long page = PanePageStep(scrollHeight);
    return static_cast<int>(std::clamp(pixels, -page, page));
}

}  // namespace pellora
