#pragma once
// Bounds of the pictures the picture controls load.

#include <cstddef>
#include <cstdint>

namespace pellora {

/// Largest picture file or resource that is read.
inline constexpr std::size_t kMaxPictureBytes = 32u * 1024u * 1024u;
/// Largest picture (width x height) that loads: 16 megapixels.
inline constexpr std::uint64_t kMaxPicturePixels = 16u * 1024u * 1024u;
/// Largest sum of the frames' pixels of one animated GIF.
inline constexpr std::uint64_t kMaxAnimationPixels = 64u * 1024u * 1024u;

/// The canvas of a fitted picture control.
inline constexpr int kPictureCanvasWidth = 173;
inline constexpr int kPictureCanvasHeight = 148;

}  // namespace pellora
