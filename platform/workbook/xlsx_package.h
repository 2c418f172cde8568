#pragma once
// The sheets of an xlsx package: its shared strings, date formats and worksheet parts.

#include <string>

#include "platform/workbook/cell_collector.h"
#include "platform/workbook/sheet_parts.h"

namespace pellora::workbook {

class ReadProgress;

/// Reads the sheets of the package whose parts read (small parts) and visit (worksheets) give
/// into cells, in workbook order: every sheet is named, and the cells read are the ones the
/// model's onlySheet asks for (with kNamesOnly, nothing past the workbook part is read). A sheet
/// that cannot be read as stored is refused (CellCollector::Refuse). False when the package has no
/// workbook part; throws TooManyCells past the bound. The shared strings and the worksheets are
/// planned in progress (when given) and counted there as they are parsed (visit counts their
/// unpacking).
bool ReadXlsxPackage(const PartReader& read, const PartVisitor& visit, CellCollector& cells,
                     ReadProgress* progress = nullptr);

}  // namespace pellora::workbook
