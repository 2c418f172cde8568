#pragma once
// The tables of an ods package: every cell value type, repeated rows and columns, covered cells
// and the cell styles' data styles.

#include <string>
#include <string_view>

#include "platform/workbook/cell_collector.h"

namespace pellora::workbook {

class ReadProgress;

/// The cell format index that an ods number with a date or time data style gets.
inline constexpr std::uint32_t kOdsDateFormat = 1;

/// Reads the tables of content.xml into cells as sheets, with the cell styles of the package's
/// styles.xml (may be empty). Repeated cells holding a value are counted against the bound
/// before they are added; empty repeats cost nothing. A table that holds a value of an unknown
/// type or a malformed value is refused (CellCollector::Refuse). Empty text when the content
/// was read, else why not (malformed XML); throws TooManyCells past the bound. The bytes of
/// content read are told to progress (when given) as the read goes on.
std::string ReadOdsContent(std::string_view content, std::string_view styles, CellCollector& cells,
                           ReadProgress* progress = nullptr);

}  // namespace pellora::workbook
