/*
 * Reads a picture's width and height straight from its header bytes for JPEG, BMP, ICO and GIF,
 * after sniffing the format from the leading bytes. PictureHeaderSize dispatches on
 * SniffPictureFormat to one reader per format. Each reader checks the data length before it reads
 * and returns nullopt on short or malformed input. PictureSizeAllowed then bounds a size against
 * the pixel limit.
 */
#include "client/compose/picture_header.h"

#include <cstdint>

#include "client/compose/picture_limits.h"

namespace pellora {
namespace {

// These helpers do no bounds checks; each caller in this file checks the data length before
// calling them.
unsigned Byte(std::string_view d, std::size_t at) { return static_cast<unsigned char>(d[at]); }
unsigned Le16(std::string_view d, std::size_t at) { return Byte(d, at) | (Byte(d, at + 1) << 8); }
unsigned Be16(std::string_view d, std::size_t at) { return (Byte(d, at) << 8) | Byte(d, at + 1); }
std::int32_t Le32(std::string_view d, std::size_t at) {
    return static_cast<std::int32_t>(Le16(d, at) |
                                     (static_cast<std::uint32_t>(Le16(d, at + 2)) << 16));
}

// Walks the marker segments from just past the first two bytes until a frame header. Fill bytes
// and the markers without a length are stepped over, and any other segment is jumped by its
// big-endian length, which counts its own two bytes but not the marker. A stray non-0xFF byte, end
// of image, start of scan or a length below 2 ends the walk with nullopt.
std::optional<PictureSize> JpegSize(std::string_view d) {
    std::size_t pos = 2;
    while (pos + 4 <= d.size()) {
        if (Byte(d, pos) != 0xFF) return std::nullopt;
        const unsigned marker = Byte(d, pos + 1);
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before
        const std::size_t length = Be16(d, pos + 2);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > d.size() || length < 7) return std::nullopt;
            // The frame header stores the height at offset 5 and the width at offset 7 from the
            // marker, so the two are swapped into the width-first order of PictureSize.
            return PictureSize{static_cast<int>(Be16(d, pos + 7)),
                               static_cast<int>(Be16(d, pos + 5))};
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

// A 12-byte info header holds 16-bit sizes at offsets 18 and 20; any other info header holds
// 32-bit signed sizes at offsets 18 and 22.
std::optional<PictureSize> BmpSize(std::string_view d) {
    if (d.size() < 26) return std::nullopt;
    if (Le32(d, 14) == 12)
        return PictureSize{static_cast<int>(Le16(d, 18)), static_cast<int>(Le16(d, 20))};
    const std::int32_t width = Le32(d, 18);
    std::int32_t height = Le32(d, 22);
    // A negative height marks top-down row order, so only its magnitude counts; INT32_MIN stays
    // negative because negating it would overflow, and the next check rejects it.
    if (height < 0 && height != INT32_MIN) height = -height;
    if (width <= 0 || height <= 0) return std::nullopt;
    return PictureSize{width, height};
}

// Scans the 16-byte directory entries after the 6-byte header and keeps the entry with the most
// pixels. A width or height byte of 0 means 256, and on equal areas the earlier entry wins.
std::optional<PictureSize> IcoSize(std::string_view d) {
    if (d.size() < 6) return std::nullopt;
    const std::size_t count = Le16(d, 4);
    // count is at most 65535, so 6 + count * 16 cannot overflow, and the whole directory must lie
    // inside the data.
    if (count == 0 || 6 + count * 16 > d.size()) return std::nullopt;
    PictureSize largest;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t entry = 6 + n * 16;
        const int w = Byte(d, entry) ? static_cast<int>(Byte(d, entry)) : 256;
        const int h = Byte(d, entry + 1) ? static_cast<int>(Byte(d, entry + 1)) : 256;
        if (static_cast<long>(w) * h > static_cast<long>(largest.cx) * largest.cy) largest = {w, h};
    }
    return largest;
}

}  // namespace

PictureFormat SniffPictureFormat(std::string_view d) {
    if (d.size() >= 3 && Byte(d, 0) == 0xFF && Byte(d, 1) == 0xD8 && Byte(d, 2) == 0xFF) {
        return PictureFormat::Jpeg;
    }
    if (d.substr(0, 3) == "GIF") return PictureFormat::Gif;
    if (d.substr(0, 2) == "BM") return PictureFormat::Bmp;
    // ICO is tried after the other signatures, so data that matches an earlier one is never taken
    // as ICO.
    if (d.size() >= 4 && Le16(d, 0) == 0 && Le16(d, 2) == 1) return PictureFormat::Ico;
    return PictureFormat::Unknown;
}

std::optional<PictureSize> PictureHeaderSize(std::string_view data) {
    switch (SniffPictureFormat(data)) {
        case PictureFormat::Jpeg:
            return JpegSize(data);
        case PictureFormat::Bmp:
            return BmpSize(data);
        case PictureFormat::Ico:
            return IcoSize(data);
        case PictureFormat::Gif:
            // The logical screen's width and height are little-endian words at offsets 6 and 8,
            // right after the six-byte signature.
            if (data.size() < 10) return std::nullopt;
            return PictureSize{static_cast<int>(Le16(data, 6)), static_cast<int>(Le16(data, 8))};
        case PictureFormat::Unknown:
            break;
    }
    return std::nullopt;
}

bool PictureSizeAllowed(PictureSize size) {
    // Both sides are widened to 64 bits before multiplying, so the product cannot overflow: 4096 x
    // 4096 = 16,777,216 passes, while 4097 x 4096 fails.
    if (size.cx <= 0 || size.cy <= 0) return false;
    return static_cast<std::uint64_t>(size.cx) * static_cast<std::uint64_t>(size.cy) <=
           kMaxPicturePixels;
}

}  // namespace pellora
