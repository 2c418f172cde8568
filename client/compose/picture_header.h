#pragma once
// The size of a picture read from its header, before anything is decoded.

#include <optional>
#include <string_view>

#include "client/compose/picture_fit.h"

namespace pellora {

/// The picture formats the controls read.
enum class PictureFormat { Jpeg, Gif, Bmp, Ico, Unknown };

/// The format data holds, by its first bytes.
PictureFormat SniffPictureFormat(std::string_view data);

/// The picture's width and height from its header (JPEG frame header, BMP info header, the largest
/// ICO entry, GIF logical screen); nullopt when the header is missing, cut short or unknown.
std::optional<PictureSize> PictureHeaderSize(std::string_view data);

/// True when a picture of size may be decoded (both sides positive, at most 16 megapixels).
bool PictureSizeAllowed(PictureSize size);

}  // namespace pellora
