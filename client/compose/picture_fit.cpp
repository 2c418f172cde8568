/*
 * Holds the size rule for stills drawn into the 173 x 148 picture canvas and the frame-delay rule
 * the animator uses.
 */
#include "client/compose/picture_fit.h"

#include "client/compose/picture_limits.h"

namespace pellora {

PictureSize FitDrawSize(PictureSize size) {
    constexpr double kWidth = kPictureCanvasWidth;
    constexpr double kHeight = kPictureCanvasHeight;
    const int cx = size.cx;
    const int cy = size.cy;
    if (cx <= 0 || cy <= 0) return {0, 0};
    auto byHeight = [&] {
        return PictureSize{static_cast<int>(kHeight / cy * cx), kPictureCanvasHeight};
    };
    auto byWidth = [&] {
        return PictureSize{kPictureCanvasWidth, static_cast<int>(kWidth / cx * cy)};
    };
    // For example, 346 x 148 fits in height, so byWidth gives 173 x 74. 400 x 300 exceeds both
    // sides, and its ratio 1.33 is above 1.169 (about 173 / 148), so it gets 173 x 129, the cast
    // dropping the .75.
    if (cx <= kPictureCanvasWidth && cy <= kPictureCanvasHeight) return size;
    if (cx <= kPictureCanvasWidth) return byHeight();
    if (cy <= kPictureCanvasHeight) return byWidth();
    if (static_cast<double>(cx) / cy >= 1.169) return byWidth();
    return byHeight();
}

std::chrono::milliseconds FrameWait(std::uint32_t delay) {
    // For example, delay 7 waits 70 ms and delay 3 waits 100 ms.
    if (delay < 5) return std::chrono::milliseconds(100);
    // A frame without its own delay carries the marker (all bits set): it stays 100 ms.
    if (delay == 0xFFFFFFFFu) return std::chrono::milliseconds(100);
    return std::chrono::milliseconds(static_cast<std::int64_t>(delay) * 10);
}

}  // namespace pellora
