#pragma once
// Where a still picture is drawn in a fitted control, and how long an animation frame stays.

#include <chrono>
#include <cstdint>

namespace pellora {

/// A width and height in pixels.
struct PictureSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const PictureSize&) const = default;
};

/// The size a picture of size is drawn with into a 173 x 148 canvas: its own when it fits, else
/// scaled down to touch the canvas' width or height.
PictureSize FitDrawSize(PictureSize size);

/// How long a frame with the given delay (hundredths of a second) stays: delay x 10 ms, 100 ms
/// below 5.
std::chrono::milliseconds FrameWait(std::uint32_t delay);

}  // namespace pellora
