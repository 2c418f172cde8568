#pragma once
// Little-endian fields of the binary formats read here, at an offset the caller has checked.

#include <cstdint>
#include <string_view>

namespace pellora::workbook {

/// The 16-bit little-endian value at b[at], b[at + 1].
inline std::uint16_t Le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

/// The 32-bit little-endian value at b[at] ... b[at + 3].
inline std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(Le16(b, at)) | static_cast<std::uint32_t>(Le16(b, at + 2))
                                                         << 16;
}

}  // namespace pellora::workbook
