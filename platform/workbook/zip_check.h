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

/// True when every size the archive claims holds against the archive itself and the fixed
/// bounds: one end record with its comment reaching the end of the file, a central directory
/// of exactly the claimed entries inside the file before the end record, each entry's local
/// header at its offset with the same name, method and sizes, its compressed data inside the
/// file and overlapping no other entry, stored entries as long packed as unpacked, deflated
/// ones at most the format's highest ratio, no encryption and no zip64; at most
/// kMaxZipEntries entries unpacking to at most maxUnpacked bytes together. Reads nothing
/// outside bytes and allocates no more than a few bytes per entry (and the names put in
/// sizes). With sizes, a sound archive's entries are put there with their unpacked sizes.
bool ZipLooksSound(std::string_view bytes, std::uint64_t maxUnpacked = kMaxUnpackedBytes,
                   std::map<std::string, std::uint64_t, std::less<>>* sizes = nullptr);

}  // namespace pellora::workbook
