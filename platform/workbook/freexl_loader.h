#pragma once
// Collecting the cells of an xls (BIFF) workbook through libfreexl.

#include <string>
#include <string_view>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// Receives the sheets and cells of an xls workbook in the order they are read.
class XlsSink {
  public:
    virtual ~XlsSink() = default;

    /// A new sheet, its name in CP949; the cells after it belong to it. False stops the read.
    virtual bool Sheet(std::string_view name) = 0;

    /// A cell of the last sheet (its text index unused); text is the CP949 text of a Text
    /// cell. False stops the read.
    virtual bool Cell(const RawCell& cell, std::string_view text) = 0;
};

/// Reads the xls workbook at path into sink, at most maxCells cells; the outcome (a sink that
/// stops the read gives Corrupt). What sink received counts only when the outcome is None.
OpenError ReadXlsWorkbook(const std::string& path, long maxCells, XlsSink& sink);

}  // namespace pellora::workbook
