/*
 * Turns picture bytes into a wxImage after cheap checks on byte count, sniffed format and header
 * dimensions, then into an RGBA picture the canvas can draw. The pixel limit is tested twice: on
 * the header before decoding and on the decoded image.
 */
#include "client/compose/picture_decode.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include "client/compose/picture_header.h"
#include "client/compose/picture_limits.h"

namespace pellora {
namespace {

void EnsureHandlers() {
    // Only missing handlers are added, so repeated calls never register a handler twice.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
}

wxBitmapType TypeOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Jpeg:
            return wxBITMAP_TYPE_JPEG;
        case PictureFormat::Gif:
            return wxBITMAP_TYPE_GIF;
        case PictureFormat::Bmp:
            return wxBITMAP_TYPE_BMP;
        case PictureFormat::Ico:
            return wxBITMAP_TYPE_ICO;
        case PictureFormat::Unknown:
            break;
    }
    // Unknown maps to an invalid type; DecodePictureImage returns before it would ask for that
    // type.
    return wxBITMAP_TYPE_INVALID;
}

}  // namespace

wxImage DecodePictureImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > kMaxPictureBytes) return {};
    const PictureFormat format = SniffPictureFormat(bytes);
    if (format == PictureFormat::Unknown) return {};
    const auto header = PictureHeaderSize(bytes);
    if (!header || !PictureSizeAllowed(*header)) return {};
    EnsureHandlers();
    // wxLogNull mutes wxWidgets' log messages while it lives, so a bad file fails quietly.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, TypeOf(format))) return {};
    // The decoded size may differ from the header's, so it is checked again.
    if (!image.IsOk() || !PictureSizeAllowed({image.GetWidth(), image.GetHeight()})) return {};
    return image;
}

RgbaPicture ToRgbaPicture(const wxImage& image) {
    RgbaPicture picture;
    if (!image.IsOk()) return picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
    picture.rgba.resize(pixels * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // With neither alpha nor mask every pixel is opaque; a pixel equal to the mask colour becomes
    // fully transparent even when it has an alpha value.
    const bool mask = image.HasMask();
    const unsigned char mr = mask ? image.GetMaskRed() : 0;
    const unsigned char mg = mask ? image.GetMaskGreen() : 0;
    const unsigned char mb = mask ? image.GetMaskBlue() : 0;
    for (std::size_t n = 0; n < pixels; ++n) {
        const unsigned char* s = rgb + n * 3;
        std::uint8_t* d = &picture.rgba[n * 4];
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = alpha ? alpha[n] : 255;
        if (mask && s[0] == mr && s[1] == mg && s[2] == mb) d[3] = 0;
    }
    return picture;
}

}  // namespace pellora
