#pragma once
// The inline-string cells of a worksheet part (`t="inlineStr"`, text in `<is>`), which the
// spreadsheet library does not deliver.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pellora::workbook {

/// Called for each inline-string cell: 0-based row and column, the text in UTF-8 (the runs of
/// a rich text joined, phonetic hints left out).
using InlineCellSink = std::function<void(std::int32_t row, std::int32_t col, std::string text)>;

/// Reads the inline-string cells of worksheet XML in document order. Cells and rows without a
/// reference take the place after the previous one. False when the XML is malformed or a
/// position lies outside the sheet; the cells reported until then stay reported.
bool ReadInlineStrings(std::string_view sheetXml, const InlineCellSink& sink);

}  // namespace pellora::workbook
