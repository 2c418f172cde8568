#pragma once
// Which cell formats of an xlsx package show dates.

#include <string_view>
#include <vector>

namespace pellora::workbook {

/// For each cell format (`cellXfs`) of a styles part, in order, whether its number format (a
/// built-in id or a custom code of the part) shows a date or time (dates) and whether it shows
/// a boolean (booleans). Formats past maxCount are left out; malformed XML ends the lists where
/// it happens.
void ReadCellFormats(std::string_view xml, std::size_t maxCount, std::vector<bool>& dates,
                     std::vector<bool>& booleans);

}  // namespace pellora::workbook
