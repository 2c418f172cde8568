// The workbook import and the sheet change, on workbooks written at test time.

#include "client/recipients/excel_import.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tests/support/send/import_fixtures.h"
#include "tests/support/workbook/workbook_writer.h"

namespace pellora {
namespace {

using test::Cp;

// Three named sheets, then 시트4 to 시트25: 25 names, more than the 20 the import offers.
std::vector<std::string> TwentyFiveNames() {
    std::vector<std::string> names = {"수신자", "빈시트", "한칸"};
    for (int n = 4; n <= 25; ++n) names.push_back("시트" + std::to_string(n));
    return names;
}

class ExcelImportTest : public ::testing::Test {
  protected:
    // Sheet 1 holds 4 rows of 3 columns, with a phone stored as a number and two booleans; sheet 2
    // is empty and sheet 3 holds one cell.
    ExcelImportTest() {
        book = dir.File("list.xlsx");
        test::WriteXlsx(book, TwentyFiveNames(),
                        {{{"이름", "번호", "참"},
                          {"홍길동", "1012345678", "TRUE"},
                          {"kim", "", "FALSE"},
                          {"", "", "last"}},
                         {},
                         {{"x"}}});
    }

    // A fresh ExcelImport each call, bound to the fixture's fields, so tests read back the names,
    // count, sheet, path and name the import writes there.
    ExcelImport Import() {
        return ExcelImport(view.target,
                           WorkbookMembers{names, count, sheet, workbookPath, workbookName});
    }
    // A chooser that picks sheet n (0: cancels), recording what it was offered.
    SheetChooser Choose(int n) {
        // Runs when the import asks for a sheet and records what it was offered before choosing. n
        // of 0 cancels; otherwise it sets the sheet and its name as a user's pick would.
        return [this, n] {
            offered = count;
            offeredItems = view.form.m_comboSheet.items;
            if (n == 0) return false;
            sheet = n;
            view.form.m_strSheetName = names[static_cast<std::size_t>(n - 1)];
            return true;
        };
    }

    test::TempFolder dir;
    test::FakeView view;
    std::string book;
    // 20 slots, matching the number of sheets offered.
    std::array<std::string, 20> names{};
    // offered starts at -1, so it stays -1 if the chooser never runs.
    int count = 0, sheet = 0, offered = -1;
    std::vector<std::string> offeredItems;
    std::string workbookPath, workbookName;
};

TEST_F(ExcelImportTest, ChosenSheetFillsTheGrid) {
    Import().ImportWorkbook(book, Choose(1));
    EXPECT_TRUE(view.boxes.Boxes().empty());
    EXPECT_EQ(offered, 20) << "only the first 20 sheets are offered";
    // The placeholder item comes first, then the 20 offered names.
    ASSERT_EQ(offeredItems.size(), 21u);
    EXPECT_EQ(offeredItems[0], Cp("시트선택"));
    EXPECT_EQ(offeredItems[20], Cp("시트20"));
    EXPECT_EQ(names[0], Cp("수신자"));
    EXPECT_EQ(workbookPath, book);
    EXPECT_EQ(workbookName, "list.xlsx");
    EXPECT_EQ(view.form.m_comboSheet.selection, 1);

    GridModel& g = view.grid;
    // Header row plus the sheet's 4 rows, and the number column plus its 3 columns.
    ASSERT_EQ(g.RowCount(), 5);
    ASSERT_EQ(g.ColumnCount(), 4);
    EXPECT_EQ(view.Cell(0, 0), " 번 호 ");
    EXPECT_EQ(view.Cell(0, 3), "3 열");
    EXPECT_EQ(view.Cell(1, 1), "이름");
    EXPECT_EQ(view.Cell(2, 1), "홍길동");
    EXPECT_EQ(view.Cell(2, 2), "1012345678");
    EXPECT_EQ(view.Cell(2, 3), "True");
    EXPECT_EQ(view.Cell(3, 3), "False");
    EXPECT_EQ(view.Cell(3, 2), "");
    EXPECT_EQ(view.Cell(4, 0), "4");
    EXPECT_EQ(view.Cell(4, 3), "last");
    EXPECT_EQ(view.form.m_comboReceiverCol.items.size(), 4u);
    // The send count and the progress range are both the 4 imported rows.
    EXPECT_EQ(view.form.m_strSendTo, "4");
    EXPECT_EQ(view.progressRange, 4);
    EXPECT_EQ(view.progressValue, 0) << "the bar goes back to 0";
}

// Runs each work at once, keeping what it reported.
class RecordingRunner final : public ImportRunner {
  public:
    class Progress final : public ImportProgress {
      public:
        // Never cancels, so each work runs to its end.
        bool Report(double fraction) override {
            values.push_back(fraction);
            return true;
        }
        std::vector<double> values;
    };

    // Runs each work at once on a fresh Progress, then done; the last argument is ignored.
    void Run(Work work, std::function<void()> done, double) override {
        works.emplace_back();
        if (work) work(works.back());
        if (done) done();
    }

    std::vector<Progress> works;
};

// Non-decreasing; an empty or one-value list counts as growing.
bool Grows(const std::vector<double>& values) {
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] < values[i - 1]) return false;
    }
    return true;
}

// Counts reports strictly between 0 and 1, those made mid-work rather than at a start or end.
int Inside(const std::vector<double>& values) {
    int n = 0;
    for (const double v : values) n += v > 0 && v < 1 ? 1 : 0;
    return n;
}

// The runner hears the sheet's read as it is parsed, then the grid's fill row by row.
TEST_F(ExcelImportTest, ReadAndFillReportTheirProgress) {
    constexpr int kRows = 20'000;
    const std::string big = dir.File("big.xlsx");
    test::WriteGridXlsx(big, kRows, 3);
    RecordingRunner runner;
    ExcelImport import = Import();
    import.ImportWorkbook(big, Choose(1), runner);
    // The 20,000 data rows plus the header row.
    ASSERT_EQ(view.grid.RowCount(), kRows + 1);
    ASSERT_EQ(runner.works.size(), 2u) << "the open, then the sheet's read";
    const std::vector<double>& open = runner.works[0].values;
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.back(), 1) << "the open reaches its end";
    // The sheet's cells are parsed in the second work, then filled into the grid.
    const std::vector<double>& read = runner.works[1].values;
    EXPECT_TRUE(Grows(read));
    // The read work reports exactly 0.5 where the parse ends and the fill begins. Parse reports
    // lie before that point and fill reports after it.
    const auto half = std::find(read.begin(), read.end(), 0.5);
    ASSERT_NE(half, read.end()) << "the parse reaches its end halfway";
    // Splits around the 0.5 report, leaving it out of both halves.
    const std::vector<double> parse(read.begin(), half), fill(half + 1, read.end());
    EXPECT_GE(Inside(parse), 3) << "the parse reports while it runs";
    EXPECT_GE(Inside(fill), 3) << "the fill reports its rows";
}

// Opening reads only the sheets' names: a sheet whose part is damaged is listed with the others,
// another sheet imports, and only choosing the damaged one is refused.
TEST_F(ExcelImportTest, DamagedSheetRefusesOnlyItself) {
    const std::string damaged = dir.File("damaged.xlsx");
    test::WriteXlsx(damaged, {"수신자", "망가짐"},
                    {{{"홍길동", "1012345678"}}, {{"x", "y"}, {"z", "w"}}});
    // Every byte of the second sheet's packed part but its first two is garbled.
    ASSERT_EQ(test::RunPython(R"PY(
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    info = z.getinfo('xl/worksheets/sheet2.xml')
data = bytearray(open(path, 'rb').read())
at = info.header_offset
start = at + 30 + int.from_bytes(data[at + 26:at + 28], 'little') + \
    int.from_bytes(data[at + 28:at + 30], 'little')
for i in range(start + 2, start + info.compress_size):
    data[i] ^= 0x5A
open(path, 'wb').write(bytes(data))
)PY",
                              {damaged}),
              0);
    // The open lists both sheets by name even though one part is damaged, and sheet 1 imports
    // normally.
    Import().ImportWorkbook(damaged, Choose(1));
    EXPECT_TRUE(view.boxes.Boxes().empty());
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(names[1], Cp("망가짐"));
    ASSERT_EQ(view.grid.RowCount(), 2);
    EXPECT_EQ(view.Cell(1, 1), "홍길동");
    EXPECT_EQ(view.Cell(1, 2), "1012345678");

    // Only choosing the damaged sheet fails: an error box, the grid cut back to its header row,
    // and a send count of 0.
    Import().ImportWorkbook(damaged, Choose(2));
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"엑셀화일을 열수 없습니다."});
    EXPECT_EQ(view.boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(view.grid.RowCount(), 1);
    EXPECT_EQ(view.form.m_strSendTo, "0");
}

TEST_F(ExcelImportTest, CancelledChooserKeepsTheGrid) {
    // Mark tags the current grid; Marked still true afterwards shows the grid was left untouched.
    view.Mark();
    Import().ImportWorkbook(book, Choose(0));
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"취소 되었습니다."});
    EXPECT_EQ(view.boxes.Boxes()[0].icon, BoxIcon::None);
    EXPECT_TRUE(view.Marked());
    EXPECT_EQ(sheet, 0) << "the owner's choice is left alone";
}

TEST_F(ExcelImportTest, BadFilesCannotBeOpened) {
    const std::string good = test::ReadAll(book);
    std::string garbled = good;
    // XORs every 7th byte from offset 200 up to 200 bytes before the end, damaging the middle of
    // the archive.
    for (std::size_t i = 200; i + 200 < garbled.size(); i += 7) garbled[i] ^= 0x5A;
    // A password-protected workbook: a compound file holding an encrypted package instead of a
    // workbook stream.
    std::string xls;
    // The xlsx cases cannot be password-protected this way, so an xls is written and its Workbook
    // stream renamed to EncryptedPackage. The name is padded to 64 bytes and its recorded length
    // is set in bytes, including the terminator.
    ASSERT_EQ(test::RunPython(R"PY(
import sys, xlwt
wb = xlwt.Workbook()
wb.add_sheet('s').write(0, 0, 'x')
wb.save(sys.argv[1])
data = bytearray(open(sys.argv[1], 'rb').read())
old = 'Workbook'.encode('utf-16-le')
at = data.find(old)
new = 'EncryptedPackage'.encode('utf-16-le')
data[at:at + 64] = new + bytes(64 - len(new))
data[at + 64:at + 66] = (len(new) + 2).to_bytes(2, 'little')
open(sys.argv[1], 'wb').write(bytes(data))
)PY",
                              {dir.File("locked.xls")}),
              0);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"zero bytes", ""},
        {"text renamed to xlsx", "hong,01012345678\r\n"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbled", garbled},
        {"encrypted", test::ReadAll(dir.File("locked.xls"))},
    };
    // Each case starts from no boxes, a marked grid and a combo holding only the placeholder. A
    // failed open must not call the chooser, add sheets or touch the grid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.boxes.Clear();
        view.Mark();
        view.form.m_comboSheet.Refill({Cp("시트선택")});
        bool asked = false;
        Import().ImportWorkbook(dir.Write("bad.xlsx", c.bytes), [&] { return asked = true; });
        EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"엑셀화일을 열수 없습니다."});
        EXPECT_EQ(view.boxes.Boxes()[0].icon, BoxIcon::Error);
        EXPECT_FALSE(asked);
        EXPECT_TRUE(view.Marked());
        EXPECT_EQ(view.form.m_comboSheet.items.size(), 1u);
    }
    view.boxes.Clear();
    // An empty path gives the missing-path message instead of the open error.
    Import().ImportWorkbook("", Choose(1));
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"화일경로가 존재하지 않습니다."});
    EXPECT_TRUE(view.Marked());
}

TEST_F(ExcelImportTest, SheetChange) {
    auto importer = Import();
    importer.ImportWorkbook(book, Choose(1));
    ASSERT_EQ(view.grid.RowCount(), 5);

    // Combo item 0 is the placeholder, so selection 3 is the third sheet.
    view.form.m_comboSheet.selection = 3;  // the sheet of one cell
    importer.ChangeSheet();
    EXPECT_EQ(sheet, 3);
    EXPECT_EQ(view.form.m_strSheetName, Cp("한칸"));
    ASSERT_EQ(view.grid.RowCount(), 2);
    ASSERT_EQ(view.grid.ColumnCount(), 2);
    EXPECT_EQ(view.Cell(1, 1), "x");

    // An empty sheet imports without a box, leaving only the header row and a send count of 0.
    view.form.m_comboSheet.selection = 2;  // the empty sheet
    importer.ChangeSheet();
    EXPECT_EQ(view.grid.RowCount(), 1);
    EXPECT_EQ(view.form.m_strSendTo, "0");
    EXPECT_TRUE(view.boxes.Boxes().empty());

    view.form.m_comboSheet.selection = 0;  // 시트선택
    // Picking the placeholder clears the sheet name and shows the empty two-row grid numbered "
    // 1".
    importer.ChangeSheet();
    EXPECT_EQ(view.form.m_strSheetName, "");
    EXPECT_EQ(view.grid.RowCount(), 2) << "the empty grid";
    EXPECT_EQ(view.Cell(1, 0), " 1");

    // The workbook went away after the import.
    std::remove(book.c_str());
    view.Mark();
    view.form.m_comboSheet.selection = 1;
    // The path is kept but the file is gone, so the reopen fails with the open error and the grid
    // stays as it was.
    importer.ChangeSheet();
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"엑셀화일을 열수 없습니다."});
    EXPECT_TRUE(view.Marked());

    // No workbook chosen yet.
    view.boxes.Clear();
    workbookPath.clear();
    // With no path, ChangeSheet gives the missing-path message before trying any file.
    importer.ChangeSheet();
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"화일경로가 존재하지 않습니다."});
}

TEST_F(ExcelImportTest, RangesTooLargeOrFormattedOnly) {
    // Two far cells span more than 5,000,000 cells: the range reads as empty, and says so.
    const std::string sparse = dir.File("sparse.xlsx");
    {
        lxw_workbook* wb = workbook_new(sparse.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "top", nullptr);
        // Cell (1,000,000, 9) spans 1,000,001 rows by 10 columns, about 10,000,010 cells, past the
        // 5,000,000 bound.
        worksheet_write_string(ws, 1'000'000, 9, "far", nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    // Refused: the error box, a 1 by 1 grid and a send count of 0.
    Import().ImportWorkbook(sparse, Choose(1));
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"엑셀화일을 열수 없습니다."});
    EXPECT_EQ(view.grid.RowCount(), 1);
    EXPECT_EQ(view.grid.ColumnCount(), 1);
    EXPECT_EQ(view.form.m_strSendTo, "0");

    // A million formatted empty rows under two values: two rows are imported, quickly.
    const std::string formatted = dir.File("formatted.xlsx");
    {
        lxw_workbook* wb = workbook_new(formatted.c_str());
        lxw_format* bold = workbook_add_format(wb);
        format_set_bold(bold);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "hong", nullptr);
        worksheet_write_number(ws, 1, 1, 1012345678, nullptr);
        // Rows 2 to 1,000,001 get a height and format but no values. The imported range stops at
        // the last row with a value, giving the header plus 2 rows and the number column plus 2
        // columns.
        for (lxw_row_t r = 2; r < 1'000'002; ++r) worksheet_set_row(ws, r, 15, bold);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    view.boxes.Clear();
    // The time is only printed, not checked.
    const auto start = std::chrono::steady_clock::now();
    Import().ImportWorkbook(formatted, Choose(1));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("import of a sheet with 1,000,000 formatted rows: %.3f s\n", seconds);
    EXPECT_TRUE(view.boxes.Boxes().empty());
    ASSERT_EQ(view.grid.RowCount(), 3);
    EXPECT_EQ(view.grid.ColumnCount(), 3);
    EXPECT_EQ(view.Cell(2, 2), "1012345678");
}

}  // namespace
}  // namespace pellora
