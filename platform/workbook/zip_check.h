#pragma once
// A structural check of a zip archive before it is unpacked.

#include <cstdint>
#include <string_view>

namespace pellora::workbook {

/// The most bytes the entries of a workbook archive may unpack to, all together.
inline constexpr std::uint64_t kMaxUnpackedBytes = 1ull << 30;

/// True when the archive's central directory is whole and consistent and its entries claim no
/// more than maxUnpacked bytes together (a truncated file or an archive bomb fails).
bool ZipLooksSound(std::string_view bytes, std::uint64_t maxUnpacked = kMaxUnpackedBytes);

}  // namespace pellora::workbook
