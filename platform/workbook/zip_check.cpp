/*
 * Checks that the bytes of a zip archive hold together before anything is unpacked, and can list
 * its entries. ZipLooksSound finds the end record with FindEnd and reads the directory's place and
 * count with ReadEnd, using the zip64 form when present. It then walks each central entry and
 * compares it with its local header in CheckLocal. Where a 32-bit field is saturated, Zip64Values
 * supplies its 64-bit value from the extra field. Methods, sizes, the compression ratio and the
 * unpacked total are limited, and the data spans must not overlap. The directory is filled only
 * after every check has passed.
 */
#include "platform/workbook/zip_check.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace pellora::workbook {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kLocator64Signature = 0x07064b50;
constexpr std::size_t kEnd64Size = 56;
constexpr std::size_t kLocator64Size = 20;
constexpr std::uint32_t kZip64Extra = 0x0001;
constexpr std::uint64_t kSaturated32 = 0xFFFFFFFF;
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
    // Reads from the highest byte down: the bytes 50 4B 05 06 give 0x06054b50.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[pos + i]);
    return v;
}

std::uint64_t Le64(std::string_view b, std::size_t pos) {
    // The low four bytes come first, then the high four shifted up.
    return Le(b, pos, 4) | static_cast<std::uint64_t>(Le(b, pos + 4, 4)) << 32;
}

// Replaces, in order, each of fields whose 32-bit value is saturated with its 64-bit value
// from the zip64 block of an extra field; false when a saturated one has no value there.
bool Zip64Values(std::string_view extra, std::initializer_list<std::uint64_t*> fields) {
    bool needed = false;
    // When no field is saturated, no zip64 block is needed and the extra field is not read.
    for (const std::uint64_t* f : fields) needed = needed || *f == kSaturated32;
    if (!needed) return true;
    std::size_t at = 0;
    while (extra.size() - at >= 4) {
        const std::uint32_t id = Le(extra, at, 2);
        // Each extra block is a two-byte id and a two-byte size followed by size bytes of data. A
        // block that runs past the field makes the entry fail.
        const std::size_t size = Le(extra, at + 2, 2);
        if (size > extra.size() - at - 4) return false;
        if (id == kZip64Extra) {
            std::size_t value = at + 4;
            // The zip64 block holds eight-byte values only for the saturated fields, in the order
            // given: with unpacked saturated and packed not, its first value is unpacked.
            for (std::uint64_t* f : fields) {
                if (*f != kSaturated32) continue;
                if (value + 8 > at + 4 + size) return false;
                *f = Le64(extra, value);
                value += 8;
            }
            return true;
        }
        at += 4 + size;
    }
    // A saturated field with no zip64 block fails.
    return false;
}

// Where the end record starts: the last signature whose comment ends the file.
bool FindEnd(std::string_view bytes, std::size_t& end) {
    if (bytes.size() < kEndSize) return false;
    // The record is 22 bytes plus a comment of at most 65535 bytes, so only that many positions
    // back from the last possible start are tried.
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

// What a central entry claims.
struct Claim {
    std::uint32_t flags;
    std::uint32_t method;
    std::uint32_t crc;
    std::uint64_t packed;
    std::uint64_t unpacked;
    std::uint64_t offset;
    std::string_view name;
};

// Checks the local header at the claim's offset against the claim; the data's span.
bool CheckLocal(std::string_view bytes, const Claim& claim, std::uint64_t dirOffset, Span& span) {
    // The local header must fit wholly before the central directory. dirOffset lies below the end
    // record, so the reads below stay inside bytes.
    if (claim.offset > dirOffset || dirOffset - claim.offset < kLocalSize) return false;
    const auto local = static_cast<std::size_t>(claim.offset);
    if (Le(bytes, local, 4) != kLocalSignature) return false;
    const std::uint32_t localFlags = Le(bytes, local + 6, 2);
    if (Le(bytes, local + 8, 2) != claim.method || (localFlags & kEncryptedFlag) != 0) {
        return false;
    }
    // The data-descriptor flag must agree with the central entry's flag, because it decides
    // whether the local sizes are checked.
    if ((localFlags & kDescriptorFlag) != (claim.flags & kDescriptorFlag)) return false;
    const std::uint32_t localName = Le(bytes, local + 26, 2);
    const std::uint32_t localExtra = Le(bytes, local + 28, 2);
    const std::uint64_t data = claim.offset + kLocalSize + localName + localExtra;
    if (localName != claim.name.size() || data > dirOffset) return false;
    if (bytes.substr(local + kLocalSize, localName) != claim.name) return false;
    // Without a descriptor, the local CRC and sizes must equal the central ones, after local zip64
    // values (unpacked first, then packed) replace saturated fields.
    if ((localFlags & kDescriptorFlag) == 0) {
        std::uint64_t packed = Le(bytes, local + 18, 4);
        std::uint64_t unpacked = Le(bytes, local + 22, 4);
        const std::string_view extra = bytes.substr(local + kLocalSize + localName, localExtra);
        if (Le(bytes, local + 14, 4) != claim.crc || !Zip64Values(extra, {&unpacked, &packed}) ||
            packed != claim.packed || unpacked != claim.unpacked) {
            return false;
        }
    }
    // The packed bytes must end at or before the start of the directory.
    if (claim.packed > dirOffset - data) return false;
    span = {claim.offset, data + claim.packed};
    return true;
}

// The directory's place and count as the end record gives them, from its zip64 form when the
// archive has one; false when they do not hold.
bool ReadEnd(std::string_view bytes, std::size_t end, std::uint64_t& entries,
             std::uint64_t& dirSize, std::uint64_t& dirOffset, std::uint64_t& dirLimit) {
    std::uint64_t entriesHere = Le(bytes, end + 8, 2);
    entries = Le(bytes, end + 10, 2);
    dirSize = Le(bytes, end + 12, 4);
    dirOffset = Le(bytes, end + 16, 4);
    dirLimit = end;
    // Offsets 4 and 6 hold disk numbers, so an archive split over several disks is rejected.
    if (Le(bytes, end + 4, 2) != 0 || Le(bytes, end + 6, 2) != 0) return false;
    // A zip64 locator sits just before the end record; its values then replace the 16- and 32-bit
    // ones.
    if (end >= kLocator64Size && Le(bytes, end - kLocator64Size, 4) == kLocator64Signature) {
        const std::size_t locator = end - kLocator64Size;
        const std::uint64_t end64 = Le64(bytes, locator + 8);
        if (Le(bytes, locator + 4, 4) != 0 || Le(bytes, locator + 16, 4) > 1) return false;
        // The zip64 end record must lie before the locator with room for all 56 of its bytes.
        if (end64 > locator || locator - end64 < kEnd64Size) return false;
        const auto at = static_cast<std::size_t>(end64);
        if (Le(bytes, at, 4) != kEnd64Signature || Le(bytes, at + 16, 4) != 0 ||
            Le(bytes, at + 20, 4) != 0) {
            return false;
        }
        entriesHere = Le64(bytes, at + 24);
        entries = Le64(bytes, at + 32);
        dirSize = Le64(bytes, at + 40);
        dirOffset = Le64(bytes, at + 48);
        // The directory must then end before the zip64 end record, not merely before the end
        // record.
        dirLimit = end64;
    } else if (entries == 0xFFFF || dirSize == kSaturated32 || dirOffset == kSaturated32) {
        return false;  // zip64 values without their record
    }
    // The two entry counts must agree, and the whole directory must lie below dirLimit.
    return entriesHere == entries && dirOffset <= dirLimit && dirSize <= dirLimit - dirOffset;
}

}  // namespace

bool ZipLooksSound(std::string_view bytes, std::uint64_t maxUnpacked, ZipDirectory* directory) {
    std::size_t end = 0;
    if (!FindEnd(bytes, end)) return false;
    std::uint64_t entries = 0, dirSize = 0, dirOffset = 0, dirLimit = 0;
    if (!ReadEnd(bytes, end, entries, dirSize, dirOffset, dirLimit)) return false;
    if (entries == 0 || entries > kMaxZipEntries) return false;
    // Each central entry takes at least 46 bytes, so a count the directory cannot hold fails
    // before the vectors are reserved.
    if (dirSize < entries * kEntrySize) return false;

    std::vector<Span> spans;
    spans.reserve(entries);
    // The central entries and their data spans, kept until the archive proved sound.
    std::vector<std::pair<Claim, Span>> found;
    if (directory != nullptr) found.reserve(entries);
    std::uint64_t unpackedTotal = 0;
    std::uint64_t pos = dirOffset;
    const std::uint64_t dirEnd = dirOffset + dirSize;
    for (std::uint64_t i = 0; i < entries; ++i) {
        // Each entry's fixed part must fit inside the directory, which lies inside bytes, so the
        // reads that follow stay in range.
        if (pos + kEntrySize > dirEnd) return false;
        const auto at = static_cast<std::size_t>(pos);
        if (Le(bytes, at, 4) != kEntrySignature) return false;
        // Offsets in the central entry: flags at 8, method at 10, CRC at 16, packed size at 20,
        // unpacked size at 24 and local header offset at 42.
        Claim claim{Le(bytes, at + 8, 2),
                    Le(bytes, at + 10, 2),
                    Le(bytes, at + 16, 4),
                    Le(bytes, at + 20, 4),
                    Le(bytes, at + 24, 4),
                    Le(bytes, at + 42, 4),
                    {}};
        const std::uint64_t nameLength = Le(bytes, at + 28, 2);
        const std::uint64_t extraLength = Le(bytes, at + 30, 2);
        const std::uint64_t commentLength = Le(bytes, at + 32, 2);
        const std::uint32_t entryDisk = Le(bytes, at + 34, 2);
        if ((claim.flags & kEncryptedFlag) != 0 || entryDisk != 0) return false;
        const std::uint64_t next = pos + kEntrySize + nameLength + extraLength + commentLength;
        if (nameLength == 0 || next > dirEnd) return false;
        claim.name = bytes.substr(at + kEntrySize, nameLength);
        const std::string_view extra = bytes.substr(at + kEntrySize + nameLength, extraLength);
        // Central zip64 values come in the order unpacked, packed, offset.
        if (!Zip64Values(extra, {&claim.unpacked, &claim.packed, &claim.offset})) return false;
        if (claim.packed > bytes.size()) return false;
        if (claim.method == kStored) {
            if (claim.packed != claim.unpacked) return false;
        } else if (claim.method == kDeflated) {
            // A packed size of 0 allows at most 1032 unpacked bytes, and 1000 allows at most
            // 1,033,032. A larger claim cannot come from deflate.
            if (claim.unpacked > (claim.packed + 1) * kMaxDeflateRatio) return false;
        } else {
            return false;
        }
        Span span;
        if (!CheckLocal(bytes, claim, dirOffset, span)) return false;
        spans.push_back(span);
        if (directory != nullptr) found.emplace_back(claim, span);
        unpackedTotal += claim.unpacked;
        // The running total is checked after each entry, so an archive fails as soon as its total
        // passes maxUnpacked.
        if (unpackedTotal > maxUnpacked) return false;
        pos = next;
    }
    // The entries must fill the directory exactly; any bytes left over fail the archive.
    if (pos != dirEnd) return false;
    // Once sorted by start, each span must begin at or after the end of the one before, so no two
    // entries share bytes.
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].first < spans[i - 1].second) return false;
    }
    // When any check fails, the function returns before this point and directory is left as it
    // was.
    if (directory != nullptr) {
        directory->clear();
        // A later entry with the same name replaces the earlier one in directory.
        for (const auto& [claim, span] : found) {
            ZipEntryInfo entry;
            entry.packed = claim.packed;
            entry.unpacked = claim.unpacked;
            entry.crc = claim.crc;
            entry.deflated = claim.method == kDeflated;
            // The span ends where the packed data ends, so subtracting packed gives where the data
            // starts, just past the local header's name and extra field.
            entry.dataOffset = span.second - entry.packed;
            (*directory)[std::string(claim.name)] = entry;
        }
    }
    return true;
}

}  // namespace pellora::workbook
