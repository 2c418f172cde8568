/*
 * Writes workbooks and recipient text for the import tests, and builds a FakeView whose
 * ImportTarget callbacks write into its own grid and counters. WriteXlsx chooses a cell type from
 * each UTF-8 text. RecipientLines builds numbered CSV-style lines. FakeView wires the target's
 * grid, progress and show callbacks to its own members, fills the form's combo boxes and starts
 * from the reset grid. ImportFirstSheet then runs an ExcelImport over that target with throwaway
 * workbook state.
 */
#include "tests/support/send/import_fixtures.h"

#include <xlsxwriter.h>

#include <stdexcept>

#include "client/recipients/excel_import.h"
#include "platform/cp949.h"

namespace pellora::test {
namespace {

// Caps the length at 15 digits so that std::stod gives the exact integer, since every 15-digit
// number is below 2^53. A leading zero is lost: "01012345678" becomes the number 1012345678.
bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 15) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

void WriteXlsx(const std::string& path, const std::vector<std::string>& sheetNames,
               const std::vector<std::vector<std::vector<std::string>>>& sheets) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (wb == nullptr) throw std::runtime_error("workbook_new");
    // Every name in sheetNames gets a worksheet. A name with no matching entry in sheets gives an
    // empty sheet rather than an error.
    for (std::size_t s = 0; s < sheetNames.size(); ++s) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheetNames[s].c_str());
        if (s >= sheets.size()) continue;
        for (std::size_t r = 0; r < sheets[s].size(); ++r) {
            for (std::size_t c = 0; c < sheets[s][r].size(); ++c) {
                const std::string& text = sheets[s][r][c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                // An empty text leaves the cell unwritten, so the sheet has a truly blank cell
                // there and not an empty string.
                if (text.empty()) continue;
                // Only the exact upper-case texts "TRUE" and "FALSE" become booleans, so "true" is
                // written as a string.
                if (text == "TRUE" || text == "FALSE") {
                    CheckXlsx(worksheet_write_boolean(ws, row, col, text == "TRUE", nullptr));
                } else if (AllDigits(text)) {
                    CheckXlsx(worksheet_write_number(ws, row, col, std::stod(text), nullptr));
                } else {
                    CheckXlsx(worksheet_write_string(ws, row, col, text.c_str(), nullptr));
                }
            }
        }
    }
    // Nothing reaches the file until the workbook is closed, and the result of the close is passed
    // to CheckXlsx like every cell write.
    CheckXlsx(workbook_close(wb));
}

// For i = 0 this gives "name0,01010000000" then tail then CR LF, and for i = 7 the number is
// 01010000007.
std::string RecipientLines(int rows, std::string_view tail) {
    std::string text;
    for (int i = 0; i < rows; ++i) {
        // The added 10000000 keeps the number part at eight digits while i stays below 90000000.
        text += "name" + std::to_string(i) + ",010" + std::to_string(10000000 + i);
        text += tail;
        text += "\r\n";
    }
    return text;
}

FakeView::FakeView() : target(grid, form, boxes) {
    // The reset callback builds a grid of two rows and one column: a header cell with the header
    // background, and " 1" in the first data row. Each call counts in resets.
    target.resetGrid = [this] {
        ++resets;
        grid.Clear();
        grid.SetColumnCount(1);
        grid.SetRowCount(2);
        grid.SetText(0, 0, Cp(" 번호 "));
        grid.SetBackground(0, 0, kHeaderBackground);
        grid.SetText(1, 0, " 1");
    };
    target.showGrid = [this] { ++shows; };
    target.progressRange = [this](int range) { progressRange = range; };
    target.progressValue = [this](int value) { progressValue = value; };
    form.m_comboSheet.Refill({Cp("시트선택")});
    form.m_comboReceiverCol.Refill({Cp("수신번호열 선택")});
    form.m_comboDelimiter.Refill({Cp("구분자없음"), ",", ":", ";", "|", "Tab"});
    // The counter is zeroed after the constructor's own reset, so a test sees only the resets its
    // import caused.
    target.ResetGrid();
    resets = 0;
}

std::vector<std::string> FakeView::BoxTexts() const {
    std::vector<std::string> texts;
    for (const BoxRequest& box : boxes.Boxes()) texts.push_back(box.text);
    return texts;
}

std::string FakeView::Cell(int row, int column) const {
    // The grid holds CP949 text, so this converts it back for comparison with UTF-8 literals.
    return cp949::ToUtf8(grid.Text(row, column));
}

void FakeView::Mark() {
    // Sets the grid to two columns and three rows, one row more than the reset grid, and puts
    // "marker" in the last row's second column.
    grid.SetColumnCount(2);
    grid.SetRowCount(3);
    grid.SetText(2, 1, "marker");
}

// Both the row count and the text must match. A reset, which leaves two rows, or any rewrite of
// that cell clears the mark.
bool FakeView::Marked() const { return grid.RowCount() == 3 && grid.Text(2, 1) == "marker"; }

void ImportFirstSheet(FakeView& view, const std::string& path) {
    std::array<std::string, 20> names{};
    int count = 0, sheet = 0;
    std::string workbookPath, workbookName;
    ExcelImport import(view.target,
                       WorkbookMembers{names, count, sheet, workbookPath, workbookName});
    import.ImportWorkbook(path, [&] {
        sheet = 1;
    return true;
});
}  // namespace pellora::test

std::string Cp(std::string_view utf8) { return cp949::FromUtf8(utf8); }

}  // namespace pellora::test
