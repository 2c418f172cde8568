#pragma once
// Recipients from an Excel workbook: the sheet chooser's sheet, or the sheet list's new choice,
// into the grid.

#include <array>
#include <functional>
#include <string>

#include "client/send/import_target.h"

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

    ExcelImport(ImportTarget& target, WorkbookMembers members)
        : m_target(target), m_members(members) {}

    /// 엑셀화일 after the file dialog returned path: opens the workbook, offers its first
    /// twenty sheets in the sheet list and through chooseSheet, and fills the grid with the
    /// chosen sheet's used range. Every failure shows its box; the workbook is closed on every
    /// path.
    void ImportWorkbook(const std::string& path, const SheetChooser& chooseSheet);

    /// The sheet list's new choice: "시트선택" empties the grid, a sheet fills it from the
    /// workbook opened again.
    void ChangeSheet();

  private:
    // Reads sheet n of the open workbook into the grid, then closes the workbook.
    void FillFromSheet(CExcelAutomation& excel, int sheet);

    ImportTarget& m_target;
    WorkbookMembers m_members;
};

}  // namespace pellora
