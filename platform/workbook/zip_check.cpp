#include "platform/workbook/zip_check.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace pellora::workbook {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::uint32_t kStored = 0;
constexpr std::uint32_t kDeflated = 8;
constexpr std::uint32_t kEncryptedFlag = 0x0001;
constexpr std::uint32_t kDescriptorFlag = 0x0008;
// Deflate never packs more than this many bytes into one.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// A little-endian number of n bytes at pos; the caller has checked pos + n <= size.
std::uint32_t Le(std::string_view b, std::size_t pos, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[pos + i]);
    return v;
}

// Where the end record starts: the last signature whose comment ends the file.
bool FindEnd(std::string_view bytes, std::size_t& end) {
    if (bytes.size() < kEndSize) return false;
    std::size_t pos = bytes.size() - kEndSize;
    const std::size_t lowest = bytes.size() > kEndSize + 65535 ? pos - 65535 : 0;
    for (;; --pos) {
        if (Le(bytes, pos, 4) == kEndSignature &&
            pos + kEndSize + Le(bytes, pos + 20, 2) == bytes.size()) {
            end = pos;
            return true;
        }
        if (pos == lowest) return false;
    }
}

// The span of an entry's data: from its local header to the end of its packed bytes.
using Span = std::pair<std::uint64_t, std::uint64_t>;

// Checks the local header at offset against the central entry at pos; the data's span.
bool CheckLocal(std::string_view bytes, std::size_t pos, std::uint64_t dirOffset, Span& span) {
    const std::uint32_t flags = Le(bytes, pos + 8, 2);
    const std::uint32_t method = Le(bytes, pos + 10, 2);
    const std::uint32_t crc = Le(bytes, pos + 16, 4);
    const std::uint32_t packed = Le(bytes, pos + 20, 4);
    const std::uint32_t unpacked = Le(bytes, pos + 24, 4);
    const std::uint32_t nameLength = Le(bytes, pos + 28, 2);
    const std::uint64_t offset = Le(bytes, pos + 42, 4);
    if (offset + kLocalSize > dirOffset) return false;
    const auto local = static_cast<std::size_t>(offset);
    if (Le(bytes, local, 4) != kLocalSignature) return false;
    const std::uint32_t localFlags = Le(bytes, local + 6, 2);
    if (Le(bytes, local + 8, 2) != method || (localFlags & kEncryptedFlag) != 0) return false;
    if ((localFlags & kDescriptorFlag) != (flags & kDescriptorFlag)) return false;
    if ((localFlags & kDescriptorFlag) == 0 &&
        (Le(bytes, local + 14, 4) != crc || Le(bytes, local + 18, 4) != packed ||
         Le(bytes, local + 22, 4) != unpacked)) {
        return false;
    }
    const std::uint32_t localName = Le(bytes, local + 26, 2);
    const std::uint32_t localExtra = Le(bytes, local + 28, 2);
    const std::uint64_t data = offset + kLocalSize + localName + localExtra;
    if (localName != nameLength || data + packed > dirOffset) return false;
    if (bytes.substr(local + kLocalSize, localName) != bytes.substr(pos + kEntrySize, nameLength)) {
        return false;
    }
    span = {offset, data + packed};
    return true;
}

}  // namespace

bool ZipLooksSound(std::string_view bytes, std::uint64_t maxUnpacked, ZipDirectory* directory) {
    std::size_t end = 0;
    if (!FindEnd(bytes, end)) return false;
    const std::uint32_t disk = Le(bytes, end + 4, 2);
    const std::uint32_t dirDisk = Le(bytes, end + 6, 2);
    const std::uint32_t entriesHere = Le(bytes, end + 8, 2);
    const std::uint32_t entries = Le(bytes, end + 10, 2);
    const std::uint64_t dirSize = Le(bytes, end + 12, 4);
    const std::uint64_t dirOffset = Le(bytes, end + 16, 4);
    if (disk != 0 || dirDisk != 0 || entriesHere != entries) return false;
    if (entries == 0 || entries > kMaxZipEntries) return false;
    if (dirOffset + dirSize > end || dirSize < entries * kEntrySize) return false;

    std::vector<Span> spans;
    spans.reserve(entries);
    // The central entries and their data spans, kept until the archive proved sound.
    std::vector<std::pair<std::size_t, Span>> found;
    if (directory != nullptr) found.reserve(entries);
    std::uint64_t unpackedTotal = 0;
    std::uint64_t pos = dirOffset;
    const std::uint64_t dirEnd = dirOffset + dirSize;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (pos + kEntrySize > dirEnd) return false;
        const auto at = static_cast<std::size_t>(pos);
        if (Le(bytes, at, 4) != kEntrySignature) return false;
        const std::uint32_t flags = Le(bytes, at + 8, 2);
        const std::uint32_t method = Le(bytes, at + 10, 2);
        const std::uint64_t packed = Le(bytes, at + 20, 4);
        const std::uint64_t unpacked = Le(bytes, at + 24, 4);
        const std::uint64_t nameLength = Le(bytes, at + 28, 2);
        const std::uint64_t extraLength = Le(bytes, at + 30, 2);
        const std::uint64_t commentLength = Le(bytes, at + 32, 2);
        const std::uint32_t entryDisk = Le(bytes, at + 34, 2);
        if ((flags & kEncryptedFlag) != 0 || entryDisk != 0) return false;
        if (packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF) return false;  // zip64
        if (method == kStored) {
            if (packed != unpacked) return false;
        } else if (method == kDeflated) {
            if (unpacked > (packed + 1) * kMaxDeflateRatio) return false;
        } else {
            return false;
        }
        const std::uint64_t next = pos + kEntrySize + nameLength + extraLength + commentLength;
        if (nameLength == 0 || next > dirEnd) return false;
        Span span;
        if (!CheckLocal(bytes, at, dirOffset, span)) return false;
        spans.push_back(span);
        if (directory != nullptr) found.emplace_back(at, span);
        unpackedTotal += unpacked;
        if (unpackedTotal > maxUnpacked) return false;
        pos = next;
    }
    if (pos != dirEnd) return false;
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].first < spans[i - 1].second) return false;
    }
    if (directory != nullptr) {
        directory->clear();
        for (const auto& [at, span] : found) {
            ZipEntryInfo entry;
            entry.packed = Le(bytes, at + 20, 4);
            entry.unpacked = Le(bytes, at + 24, 4);
            entry.crc = Le(bytes, at + 16, 4);
            entry.deflated = Le(bytes, at + 10, 2) == kDeflated;
            entry.dataOffset = span.second - entry.packed;
            const std::string_view name = bytes.substr(at + kEntrySize, Le(bytes, at + 28, 2));
            (*directory)[std::string(name)] = entry;
        }
    }
    return true;
}

}  // namespace pellora::workbook
