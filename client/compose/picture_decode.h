#pragma once
// Decoding picture bytes into images, bounded in bytes and pixels.

#include <wx/image.h>

#include <string_view>

#include "client/compose/picture_canvas.h"

namespace pellora {

/// Decodes a JPEG, GIF (its first frame), BMP or ICO; an invalid image when the data is too big,
/// holds more than 16 megapixels, is of another format or does not decode. Never logs.
wxImage DecodePictureImage(std::string_view bytes);

/// The image's pixels with its alpha (a mask colour becomes transparent).
RgbaPicture ToRgbaPicture(const wxImage& image);

}  // namespace pellora
