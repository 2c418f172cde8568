#pragma once
// Recipients from an Excel workbook: the sheet chooser's sheet, or the sheet list's new choice,
// into the grid.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/recipients/import_runner.h"
#include "client/recipients/import_target.h"
#include "platform/workbook/cell_table.h"

namespace pellora {

class CExcelAutomation;

/// The view's members that the workbook imports read and write.
struct WorkbookMembers {
    std::array<std::string, 20>& sheetNames;  ///< m_aSheetNames (CP949, at most 99 bytes each)
    int& sheetCount;                          ///< m_nSheetCount (at most 20)
    int& sheet;                               ///< m_nSheet (1 = first)
    std::string& workbookPath;                ///< m_strWorkbookPath
    std::string& workbookName;                ///< m_strWorkbookName
};

/// The sheet chooser as the workbook import runs it: true when a sheet was chosen (the members'
/// sheet and the form's m_strSheetName are then set).
using SheetChooser = std::function<bool()>;

/// The Excel import of the main view (엑셀화일) and its sheet change (list 1037).
class ExcelImport {
  public:
    /// Sheets offered at most.
    static constexpr int kMaxSheets = 20;
    /// Bytes of a sheet name kept at most.
    static constexpr std::size_t kMaxSheetNameBytes = 99;

    ExcelImport(ImportTarget& target, WorkbookMembers members);
    ~ExcelImport();

    /// 엑셀화일 after the file dialog returned path: opens the workbook, offers its first
    /// twenty sheets in the sheet list and through chooseSheet, and fills the grid with the
    /// chosen sheet's used range. Every failure shows its box; the workbook is closed on every
    /// path. Runs to its end before it returns.
    void ImportWorkbook(const std::string& path, const SheetChooser& chooseSheet);

    /// The same, opening and reading the workbook through runner: the import goes on when the
    /// runner runs its next step. The import must outlive the runner's steps.
    void ImportWorkbook(const std::string& path, SheetChooser chooseSheet, ImportRunner& runner);

    /// The sheet list's new choice: "시트선택" empties the grid, a sheet fills it from the
    /// workbook opened again. Runs to its end before it returns.
    void ChangeSheet();

    /// The same, opening and reading the workbook through runner.
    void ChangeSheet(ImportRunner& runner);

  private:
    // Opens the workbook at path through the runner, then runs opened.
    void Open(const std::string& path, std::function<void()> opened);
    // After the workbook of 엑셀화일 was opened: the sheet list and the chooser.
    void OfferSheets();
    // After the workbook of a sheet change was opened.
    void SheetReopened(int selected);
    // Reads sheet n of the open workbook through the runner and fills m_filled with it, then
    // shows it.
    void ReadSheet(int sheet);
    // Fills m_filled with the used range read (away from the window), reporting its rows as
    // the way from the fraction from to the end.
    void FillGrid(ImportProgress& progress, double from);
    // Puts m_filled in the grid's place, then closes the workbook.
    void FillFromSheet();

    ImportTarget& m_target;
    WorkbookMembers m_members;
    ImportRunner* m_runner = nullptr;
    SheetChooser m_chooseSheet;
    std::unique_ptr<CExcelAutomation> m_excel;
    bool m_opened = false;
    bool m_read = false;
    long m_rows = 0;
    long m_cols = 0;
    workbook::CellTable m_table;
    GridModel m_filled;  // the grid's next content, filled by the runner's work
};

}  // namespace pellora
