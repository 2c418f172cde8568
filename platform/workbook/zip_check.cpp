#include "platform/workbook/zip_check.h"

#include <cstddef>

namespace pellora::workbook {

namespace {

std::uint32_t Le(std::string_view b, std::size_t pos, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[pos + i]);
    return v;
}

}  // namespace

bool ZipLooksSound(std::string_view bytes, std::uint64_t maxUnpacked) {
    constexpr std::size_t kEndSize = 22;
    constexpr std::size_t kEntrySize = 46;
    if (bytes.size() < kEndSize) return false;
    // The end record sits in the last 22 + 65535 bytes (it may be followed by a comment).
    std::size_t end = bytes.size() - kEndSize;
    const std::size_t lowest = bytes.size() > kEndSize + 65535 ? end - 65535 : 0;
    while (Le(bytes, end, 4) != 0x06054b50) {
        if (end == lowest) return false;
        --end;
    }
    const std::uint32_t entries = Le(bytes, end + 10, 2);
    const std::uint32_t dirSize = Le(bytes, end + 12, 4);
    const std::uint32_t dirOffset = Le(bytes, end + 16, 4);
    if (entries == 0 || entries == 0xFFFF || dirOffset == 0xFFFFFFFF) return false;
    if (static_cast<std::uint64_t>(dirOffset) + dirSize > end) return false;
    std::uint64_t unpacked = 0;
    std::size_t pos = dirOffset;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (pos + kEntrySize > static_cast<std::size_t>(dirOffset) + dirSize) return false;
        if (Le(bytes, pos, 4) != 0x02014b50) return false;
        const std::uint32_t size = Le(bytes, pos + 24, 4);
        const std::uint32_t nameLength = Le(bytes, pos + 28, 2);
        const std::uint32_t extraLength = Le(bytes, pos + 30, 2);
        const std::uint32_t commentLength = Le(bytes, pos + 32, 2);
        const std::uint32_t localOffset = Le(bytes, pos + 42, 4);
        if (size == 0xFFFFFFFF || localOffset >= dirOffset) return false;
        unpacked += size;
        if (unpacked > maxUnpacked) return false;
        pos += kEntrySize + nameLength + extraLength + commentLength;
    }
    return pos <= static_cast<std::size_t>(dirOffset) + dirSize;
}

}  // namespace pellora::workbook
