/*
 * Moves a sheet's used range from Excel automation into the view's grid. ImportWorkbook records
 * the path, opens the workbook, fills the sheet list with a prompt item and up to kMaxSheets
 * names, runs the chooser, then fills from the chosen sheet. ChangeSheet reopens the workbook by
 * the remembered path when a later sheet is picked. Both end in FillFromSheet, which closes the
 * workbook; each earlier exit calls Quit itself.
 */
#include "client/send/excel_import.h"

#include <algorithm>

#include "client/send/excel_automation.h"
#include "client/send/grid_layout.h"
#include "client/send/import_texts.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ExcelImport::ImportWorkbook(const std::string& path, const SheetChooser& chooseSheet) {
    // Path and name are stored before the empty check, so ChangeSheet uses the latest attempt even
    // when it failed.
    m_members.workbookPath = path;
    m_members.workbookName = FileName(path);
    if (path.empty()) {
        m_target.Box(import_texts::kNoPath, BoxIcon::Error);
        return;
    }
    CExcelAutomation excel;
    if (excel.Open(path, false) < 0) {
        excel.Quit();
        m_target.Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
        return;
    }

    int count = 0;
    excel.GetSheetCount(count);
    // Clamping keeps the count within the twenty entries of sheetNames; sheets after the twentieth
    // are not offered.
    count = std::clamp(count, 0, kMaxSheets);
    m_members.sheetCount = count;
    // Item 0 is the prompt, so list index i is sheet i, matching ChangeSheet's selection and the
    // 1-based sheet numbers.
    std::vector<std::string> items{cp949::FromUtf8(import_texts::kSheetPrompt)};
    for (int i = 1; i <= count; ++i) {
        std::string name;
        excel.GetSheetName(i, name);
        name = std::string(cp949::CutBytes(name, kMaxSheetNameBytes));
        m_members.sheetNames[static_cast<std::size_t>(i - 1)] = name;
        items.push_back(std::move(name));
    }
    m_target.form.m_comboSheet.Refill(std::move(items));
    m_target.UpdateData(false);

    // A missing chooser counts as cancelling.
    if (!chooseSheet || !chooseSheet()) {
        excel.Quit();
        m_target.Box(import_texts::kCancelled, BoxIcon::None);
        return;
    }
    // The chooser has set the members' sheet, and the list is made to show it.
    m_target.form.m_comboSheet.selection = m_members.sheet;
    m_target.UpdateData(false);
    FillFromSheet(excel, m_members.sheet);
}

void ExcelImport::ChangeSheet() {
    m_target.UpdateData(true);
    MainViewForm& form = m_target.form;
    const int selected = form.m_comboSheet.selection;
    // A negative selection means no item is chosen, so nothing changes.
    if (selected < 0) return;
    // Index 0 is the prompt item: the grid and the sheet name are cleared and the workbook is not
    // opened.
    if (selected == 0) {
        m_target.ResetGrid();
        form.m_strSheetName.clear();
        m_target.UpdateData(false);
        return;
    }
    if (m_members.workbookPath.empty()) {
        m_target.Box(import_texts::kNoPath, BoxIcon::Error);
        return;
    }
    CExcelAutomation excel;
    if (excel.Open(m_members.workbookPath, false) < 0) {
        excel.Quit();
        m_target.Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
        return;
    }
    m_target.ResetGrid();
    m_members.sheet = selected;
    form.m_strSheetName = form.m_comboSheet.SelectedText();
    m_target.UpdateData(false);
    FillFromSheet(excel, selected);
}

void ExcelImport::FillFromSheet(CExcelAutomation& excel, int sheet) {
    long rows = 0;
    long cols = 0;
    workbook::CellTable table;
    // On failure the grid is laid out with no rows or columns. The error box comes only after the
    // workbook is closed and the progress is reset.
    const bool read = excel.GetUsedRange(sheet, rows, cols, table) >= 0;
    if (!read) rows = cols = 0;  // a range that cannot be read is empty
    m_target.ResetGrid();

    const int r = static_cast<int>(rows);
    const int c = static_cast<int>(cols);
    GridLayout::Begin(m_target, ImportLayout::Sheet, r, c);
    m_target.UpdateData(false);
    m_target.ProgressRange(r);
    GridModel& grid = m_target.grid;
    // Cells are read as (i, j) from 1 to rows and columns, the same indexes being used for the
    // table and the grid.
    for (int i = 1; i <= r; ++i) {
        m_target.Progress(i);
        for (int j = 1; j <= c; ++j) {
            const std::string& text = table.At(i, j);
            if (!text.empty()) grid.SetText(i, j, text);
        }
    }
    // Releases the copied cells once they are in the grid.
    table.Clear();
    m_target.ShowGrid();
    excel.Quit();
    m_target.Progress(0);
    if (!read) m_target.Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
}

}  // namespace pellora
