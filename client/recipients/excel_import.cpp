/*
 * Runs the Excel recipient import as a chain of runner steps, each followed by a continuation.
 * ImportWorkbook opens the file, then OfferSheets fills the sheet list and asks the chooser.
 * ChangeSheet opens the file again, and SheetReopened carries on from there. Both paths end in
 * ReadSheet. Its work fills m_filled away from the window, and its continuation FillFromSheet
 * swaps that into the target's grid and closes the workbook. The work's results (m_opened, m_read,
 * m_rows, m_cols, m_table) are members, so the continuations can read them.
 */
#include "client/recipients/excel_import.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "client/recipients/excel_automation.h"
#include "client/recipients/grid_layout.h"
#include "client/recipients/import_texts.h"
#include "platform/cp949.h"
#include "platform/trace.h"

namespace pellora {
namespace {

// Only '/' counts as a separator: a path without one is its own name, and "a/b/" gives an empty
// name.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every enumerator has its own text; "unknown" covers a value outside them.
const char* OpenErrorText(workbook::OpenError error) {
    switch (error) {
        case workbook::OpenError::None:
            return "no error";
        case workbook::OpenError::CannotRead:
            return "the file cannot be read";
        case workbook::OpenError::NotWorkbook:
            return "not a workbook";
        case workbook::OpenError::Corrupt:
            return "damaged";
        case workbook::OpenError::Encrypted:
            return "protected by a password";
        case workbook::OpenError::TooManyCells:
            return "too many cells";
    }
    return "unknown";
}

// Why the workbook did not open, for the import trace.
void TraceOpenFailure(const std::string& name, const CExcelAutomation& excel) {
    trace::Write(trace::kImport,
                 "workbook " + name + " not opened: " + OpenErrorText(excel.LastOpenError()));
}

// Rows of the grid filled between two progress reports.
constexpr int kRowsPerReport = 4096;

// The share of a sheet's import that reading its cells takes, when they are read with it.
constexpr double kReadShare = 0.5;

// How long opening the workbook at path probably takes: about 4 MiB of archive a second.
double ExpectedSeconds(const std::string& path) {
    // The non-throwing overload of file_size: an unreadable file falls back to the 0.2 s floor
    // instead of throwing.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error) return 0.2;
    // 4u << 20 is 4 MiB, so a 10 MiB file gives 2.5 s and a 100 KiB file gets the 0.2 s floor.
    return std::max(0.2, static_cast<double>(bytes) / (4u << 20));
}

}  // namespace

ExcelImport::ExcelImport(ImportTarget& target, WorkbookMembers members)
    : m_target(target), m_members(members) {}

ExcelImport::~ExcelImport() = default;

void ExcelImport::ImportWorkbook(const std::string& path, const SheetChooser& chooseSheet) {
    // The runner is a local whose address goes into m_runner, which only works because every step
    // ends before this returns.
    InlineImportRunner runner;
    ImportWorkbook(path, chooseSheet, runner);
}

void ExcelImport::ImportWorkbook(const std::string& path, SheetChooser chooseSheet,
                                 ImportRunner& runner) {
    // Stored first, since Open and ReadSheet reach the runner only through m_runner.
    m_runner = &runner;
    // The path and name are recorded even when empty, so a later ChangeSheet sees the empty path
    // and shows kNoPath.
    m_members.workbookPath = path;
    m_members.workbookName = FileName(path);
    if (path.empty()) {
        m_target.Box(import_texts::kNoPath, BoxIcon::Error);
        return;
    }
    m_chooseSheet = std::move(chooseSheet);
    Open(path, [this] { OfferSheets(); });
}

void ExcelImport::Open(const std::string& path, std::function<void()> opened) {
    // Each open gets a fresh reader, and the one from an earlier import is destroyed here.
    m_excel = std::make_unique<CExcelAutomation>();
    m_runner->Run(
        [this, path](ImportProgress& progress) {
            // Only success crosses to the continuation as m_opened; the reason for a failure stays
            // in the reader for TraceOpenFailure.
            m_opened =
                m_excel->Open(path, false, [&progress](double f) { progress.Report(f); }) >= 0;
        },
        std::move(opened), ExpectedSeconds(path));
}

void ExcelImport::OfferSheets() {
    CExcelAutomation& excel = *m_excel;
    if (!m_opened) {
        TraceOpenFailure(m_members.workbookName, excel);
        excel.Quit();
        m_target.Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
        return;
    }
    int count = 0;
    excel.GetSheetCount(count);
    // A workbook of 30 sheets offers only its first 20, one per slot of sheetNames, and a negative
    // count becomes 0.
    count = std::clamp(count, 0, kMaxSheets);
    m_members.sheetCount = count;
    // Item 0 is the prompt, so item i is sheet i and the list's selection doubles as the sheet
    // number.
    std::vector<std::string> items{cp949::FromUtf8(import_texts::kSheetPrompt)};
    for (int i = 1; i <= count; ++i) {
        std::string name;
        excel.GetSheetName(i, name);
        // The cut name is what is both stored and listed.
        name = std::string(cp949::CutBytes(name, kMaxSheetNameBytes));
        m_members.sheetNames[static_cast<std::size_t>(i - 1)] = name;
        items.push_back(std::move(name));
    }
    m_target.form.m_comboSheet.Refill(std::move(items));
    m_target.UpdateData(false);

    // A missing chooser counts as a cancel, and the workbook is closed before the box appears.
    if (!m_chooseSheet || !m_chooseSheet()) {
        excel.Quit();
        m_target.Box(import_texts::kCancelled, BoxIcon::None);
        return;
    }
    m_target.form.m_comboSheet.selection = m_members.sheet;
    m_target.UpdateData(false);
    ReadSheet(m_members.sheet);
}

void ExcelImport::ChangeSheet() {
    InlineImportRunner runner;
    ChangeSheet(runner);
}

void ExcelImport::ChangeSheet(ImportRunner& runner) {
    m_runner = &runner;
    // The controls are read back first, so that the list's new selection is in the form.
    m_target.UpdateData(true);
    MainViewForm& form = m_target.form;
    const int selected = form.m_comboSheet.selection;
    // -1 means nothing is chosen, so nothing changes. 0 is the prompt, which empties the grid and
    // the sheet name without opening the workbook.
    if (selected < 0) return;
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
    // The selection is captured by value, so the sheet chosen now is read even if the list changes
    // while the runner works.
    Open(m_members.workbookPath, [this, selected] { SheetReopened(selected); });
}

void ExcelImport::SheetReopened(int selected) {
    if (!m_opened) {
        TraceOpenFailure(m_members.workbookName, *m_excel);
        m_excel->Quit();
        m_target.Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
        return;
    }
    MainViewForm& form = m_target.form;
    // The grid is reset and the sheet recorded only after a successful reopen, so a failed reopen
    // keeps the earlier sheet's grid.
    m_target.ResetGrid();
    m_members.sheet = selected;
    form.m_strSheetName = form.m_comboSheet.SelectedText();
    m_target.UpdateData(false);
    ReadSheet(selected);
}

void ExcelImport::ReadSheet(int sheet) {
    // The expected time is half the open estimate: a 10 MiB file gives 2.5 / 2 = 1.25 s.
    m_runner->Run(
        [this, sheet](ImportProgress& progress) {
            // A sheet whose cells are read now takes the first half of the way, its fill the
            // rest.
            double filledFrom = 0;
            // This fires only when the used range makes the reader read the file. The read then
            // takes 0 to 0.5 and the fill starts at 0.5; otherwise the fill covers the whole way
            // from 0.
            m_excel->ReportSheetReads([&](double f) {
                filledFrom = kReadShare;
                progress.Report(f * kReadShare);
            });
            m_read = m_excel->GetUsedRange(sheet, m_rows, m_cols, m_table) >= 0;
            // Cleared because the callback holds references to this lambda's locals, which are
            // about to go.
            m_excel->ReportSheetReads({});
            FillGrid(progress, filledFrom);
        },
        [this] { FillFromSheet(); }, ExpectedSeconds(m_members.workbookPath) / 2);
}

void ExcelImport::FillGrid(ImportProgress& progress, double from) {
    // m_read is false when the used range could not be read, so the grid is shaped 0 x 0.
    if (!m_read) m_rows = m_cols = 0;  // a range that cannot be read is empty
    const int r = static_cast<int>(m_rows);
    const int c = static_cast<int>(m_cols);
    GridLayout::Shape(m_filled, ImportLayout::Sheet, r, c, GridLayout::RowNumbers::Caller);
    // Column 0 (the row number) and the sheet's columns after it.
    std::vector<std::string_view> texts(1 + static_cast<std::size_t>(std::max(c, 0)));
    char number[16];
    for (int i = 1; i <= r; ++i) {
        texts[0] = GridLayout::RowNumberText(i, number);
        for (int j = 1; j <= c; ++j) texts[static_cast<std::size_t>(j)] = m_table.At(i, j);
        m_filled.SetRowTexts(i, texts);  // the row is new: written whole, in one piece
        // A report every 4096 rows, with the maths done in double: for from 0.5 and r 8192, row
        // 4096 reports 0.5 + 0.5 * 4096 / 8192 = 0.75.
        if (i % kRowsPerReport == 0) progress.Report(from + (1 - from) * i / r);
    }
    // Emptied once every row has gone into m_filled.
    m_table.Clear();
}

void ExcelImport::FillFromSheet() {
    m_target.ResetGrid();
    const int r = static_cast<int>(m_rows);
    GridLayout::BeginLists(m_target, ImportLayout::Sheet, r, static_cast<int>(m_cols));
    m_target.UpdateData(false);
    // The bar shows full (r of r) while the grid goes in, and goes back to 0 once the workbook is
    // closed.
    m_target.ProgressRange(r);
    m_target.Progress(r);
    // The grid's one-row reset content goes with m_filled.
    std::swap(m_target.grid, m_filled);
    // Reset so the next import starts from an empty model.
    m_filled = GridModel();
    m_target.ShowGrid();
    // The workbook is closed only after the grid is in place, so a failed read still shows its
    // empty grid before the box.
    m_excel->Quit();
    m_target.Progress(0);
    if (!m_read) {
        trace::Write(trace::kImport, "sheet " + std::to_string(m_members.sheet) + " of workbook " +
                                         m_members.workbookName + " not read");
        m_target.Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
    }
}

}  // namespace pellora
