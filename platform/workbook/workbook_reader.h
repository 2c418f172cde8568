#pragma once
// Reading spreadsheet workbooks (xlsx, ods, xls) without any outside program.

#include <memory>
#include <string>

#include "platform/workbook/cell_table.h"
#include "platform/workbook/cell_text.h"
#include "platform/workbook/read_progress.h"

namespace pellora::workbook {

/// Why a workbook could not be opened.
enum class OpenError {
    None,         ///< opened
    CannotRead,   ///< missing, unreadable or too large a file
    NotWorkbook,  ///< neither a zip nor an OLE2 compound file, or not a spreadsheet inside
    Corrupt,      ///< the container or its contents are damaged
    Encrypted,    ///< protected by a password
    TooManyCells  ///< more cells than kMaxCells
};

/// The most cells a workbook may hold, and the largest used range a sheet may give.
inline constexpr long kMaxCells = 5'000'000;

/// An opened workbook: its sheets in workbook order and their used ranges.
class WorkbookReader {
  public:
    virtual ~WorkbookReader() = default;

    /// Number of sheets.
    virtual int SheetCount() const = 0;

    /// Name of sheet n (1 = first) in CP949; empty when there is no such sheet.
    virtual std::string SheetName(int n) const = 0;

    /// The used range of sheet n (1 = first): the bounding box of its non-empty cells, with
    /// (1, 1) at the box's top-left cell, as texts. An empty sheet gives 0 x 0. False (and an
    /// empty table) when there is no such sheet or the range is larger than kMaxCells.
    virtual bool UsedRange(int n, BoolStyle bools, CellTable& table) = 0;

    /// Has report (when given) hear how far a used range's read of the file has come, for a
    /// workbook that reads its cells only then.
    virtual void ReportSheetReads(const ReadReport& report) { (void)report; }

    /// True when sheet n cannot be read as its writer stored it: UsedRange fails for it.
    virtual bool SheetRefused(int n) const {
        (void)n;
        return false;
    }
};

/// Opens a workbook, choosing the reader by the file's first bytes: a zip archive is read as
/// xlsx or ods, an OLE2 compound file as xls. Null on failure, with the reason in *error. A
/// workbook of more than maxCells cells fails; a used range larger than maxCells is not read.
/// report (when given) hears how far the read has come while it runs (an xlsx or ods package
/// as its parts are parsed), and 1 at its end.
std::unique_ptr<WorkbookReader> OpenWorkbook(const std::string& path, OpenError* error = nullptr,
                                             long maxCells = kMaxCells,
                                             const ReadReport& report = {});

/// Opens a workbook as OpenWorkbook does, but an xlsx package only for its sheet names: its
/// cells are read one sheet at a time, as a used range is asked for (a sheet that cannot be read
/// fails there, as does one of more than maxCells cells). An ods or xls workbook is read whole.
std::unique_ptr<WorkbookReader> OpenWorkbookNames(const std::string& path,
                                                  OpenError* error = nullptr,
                                                  long maxCells = kMaxCells,
                                                  const ReadReport& report = {});

}  // namespace pellora::workbook
