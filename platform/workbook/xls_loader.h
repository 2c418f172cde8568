#pragma once
// Collecting the cells of an xls (BIFF) workbook from its records: the compound file, the
// workbook globals (shared strings, number formats, cell formats, sheets) and each sheet's
// cell records, formula results included.

#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// Receives the formats, sheets and cells of an xls workbook in the order they are read.
class XlsSink {
  public:
    virtual ~XlsSink() = default;

    /// Per cell format index, whether it shows a date and whether a boolean; and the workbook's
    /// date system. Comes once, before the first sheet. False stops the read.
    virtual bool Formats(const std::vector<bool>& dateFormats, const std::vector<bool>& boolFormats,
                         bool date1904) = 0;

    /// A new sheet, its name in CP949; the cells after it belong to it. False stops the read.
    virtual bool Sheet(std::string_view name) = 0;

    /// A cell of the last sheet (its text index unused, its xf the cell's format index); text
    /// is the CP949 text of a Text cell. False stops the read.
    virtual bool Cell(const RawCell& cell, std::string_view text) = 0;
};

/// Reads the xls workbook held in bytes into sink, at most maxCells cells; the outcome (a sink
/// that stops the read gives Corrupt), with why it failed in *why. What sink received counts
/// only when the outcome is None.
OpenError ReadXlsBytes(std::string_view bytes, long maxCells, XlsSink& sink, std::string* why);

/// ReadXlsBytes of the file at path (at most 256 MiB).
OpenError ReadXlsWorkbook(const std::string& path, long maxCells, XlsSink& sink, std::string* why);

}  // namespace pellora::workbook
