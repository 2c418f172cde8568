#pragma once
// The second look at an xlsx package for the inline-string cells that the spreadsheet library
// drops.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::workbook {

/// Called for each inline-string cell: the sheet's position in sheetNames, 0-based row and
/// column, the text in UTF-8.
using InlineSheetSink =
    std::function<void(std::size_t sheet, std::int32_t row, std::int32_t col, std::string text)>;

/// Called for a sheet that came out without cells although its part holds values: the sheet's
/// position in sheetNames.
using UnreadableSheetSink = std::function<void(std::size_t sheet)>;

/// Reads the inline-string cells of every sheet of the xlsx package in bytes (already checked
/// by ZipLooksSound) whose name is in sheetNames (UTF-8, as the library named them), and
/// reports the sheets that hold values although neither the library (hasCells false) nor this
/// pass read any. Each sheet's part is unpacked on its own and released before the next.
/// False when a part that holds inline strings is malformed.
bool ReadPackageInlineStrings(std::string_view bytes, const std::vector<std::string>& sheetNames,
                              const std::vector<bool>& hasCells, const InlineSheetSink& sink,
                              const UnreadableSheetSink& unreadable);

}  // namespace pellora::workbook
