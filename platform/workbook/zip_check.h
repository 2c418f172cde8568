#pragma once
// A structural check of a zip archive before any library unpacks it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pellora::workbook {

/// The most bytes the entries of a workbook archive may unpack to, all together.
inline constexpr std::uint64_t kMaxUnpackedBytes = 1ull << 30;

/// The most entries a workbook archive may hold.
inline constexpr std::uint32_t kMaxZipEntries = 10'000;

/// Where an entry of a sound archive lies and how it is packed.
struct ZipEntryInfo {
    std::uint64_t dataOffset = 0;  ///< where its packed bytes start in the archive
    std::uint64_t packed = 0;      ///< packed bytes
    std::uint64_t unpacked = 0;    ///< bytes once unpacked
    std::uint32_t crc = 0;         ///< CRC-32 of the unpacked bytes
    bool deflated = false;         ///< deflated (else stored)
};

/// The entries of an archive by name.
using ZipDirectory = std::map<std::string, ZipEntryInfo, std::less<>>;

/// True when every size the archive claims holds against the archive itself and the fixed
/// bounds: one end record with its comment reaching the end of the file, a central directory
/// of exactly the claimed entries inside the file before the end record, each entry's local
/// header at its offset with the same name, method and sizes, its compressed data inside the
/// file and overlapping no other entry, stored entries as long packed as unpacked, deflated
/// ones at most the format's highest ratio, no encryption (zip64 records read where they stand,
/// checked as the others); at most kMaxZipEntries entries unpacking to at most maxUnpacked bytes
/// together. Reads nothing outside bytes and allocates no more than a few bytes per entry (and the
/// names put in directory). With directory, a sound archive's entries are put there.
bool ZipLooksSound(std::string_view bytes, std::uint64_t maxUnpacked = kMaxUnpackedBytes,
                   ZipDirectory* directory = nullptr);

}  // namespace pellora::workbook
