#pragma once
// Pictures the picture tests load, and the check of the colours a canvas draws.

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <string>

#include "client/compose/picture_canvas.h"

namespace pellora::test {

/// A JPEG of one colour.
inline std::string JpegBytes(int width, int height, unsigned char r, unsigned char g,
                             unsigned char b) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_JPEG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

/// True when a canvas colour is close to (r, g, b) (JPEG colours are not exact).
inline bool Near(PictureColour c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

}  // namespace pellora::test
