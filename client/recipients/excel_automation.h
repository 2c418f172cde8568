#pragma once
// Reading one workbook for an import: open, count and name its sheets, read a used range.

#include <memory>
#include <string>

#include "platform/workbook/cell_table.h"
#include "platform/workbook/cell_text.h"
#include "platform/workbook/workbook_reader.h"

namespace pellora {

/// Results of the operations: 0 or above is success, negative is failure.
inline constexpr int S_OK = 0;
/// The general failure.
inline constexpr int E_FAIL = static_cast<int>(0x80004005u);
/// A sheet number that names no sheet.
inline constexpr int DISP_E_BADINDEX = static_cast<int>(0x8002000Bu);

/// Opens one workbook for one import or sheet change and reads it; made on the stack and
/// ended with Quit on every path once Open was called.
class CExcelAutomation {
  public:
    /// Nothing open; m_hr is 0.
    CExcelAutomation();

    /// Opens the workbook at path (the visible flag is kept for the callers' sake; nothing is
    /// ever shown). E_FAIL when the file is no readable workbook or holds too many cells.
    /// report (when given) hears how far the read has come while it runs.
    int Open(const std::string& path, bool visible, const workbook::ReadReport& report = {});

    /// Number of sheets into count (0 when nothing is open); E_FAIL when nothing is open.
    int GetSheetCount(int& count);

    /// Name (CP949) of sheet n, 1 = first, into name; DISP_E_BADINDEX for a number that names
    /// no sheet, E_FAIL when nothing is open.
    int GetSheetName(int n, std::string& name);

    /// The used range of sheet n (1 = first): rows, cols and the texts of its cells, booleans
    /// as "True"/"False" unless told otherwise. A range that cannot be read gives 0 x 0 and a
    /// negative result.
    int GetUsedRange(int n, long& rows, long& cols, workbook::CellTable& table,
                     workbook::BoolStyle bools = workbook::BoolStyle::Words);

    /// Has report hear how far a used range's read of the file has come (a workbook opened for
    /// its sheet names reads a sheet's cells then).
    void ReportSheetReads(const workbook::ReadReport& report) {
        if (m_pWorkbook) m_pWorkbook->ReportSheetReads(report);
    }

    /// Closes the workbook; E_FAIL when nothing was open.
    int Quit();

    /// True when sheet n of the open workbook cannot be read as its writer stored it.
    bool SheetRefused(int n) const { return m_pWorkbook && m_pWorkbook->SheetRefused(n); }

    /// Why the last Open failed (OpenError::None after a successful one).
    workbook::OpenError LastOpenError() const { return m_openError; }

    /// Result of the last call.
    int m_hr;

  private:
    std::unique_ptr<workbook::WorkbookReader> m_pWorkbook;
    workbook::OpenError m_openError = workbook::OpenError::None;
};

}  // namespace pellora
