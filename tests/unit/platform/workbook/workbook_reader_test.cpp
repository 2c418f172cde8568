// The workbook readers: one sample workbook read by both backends, the used-range rules, the
// limits, and files that are no workbook.

#include "platform/workbook/workbook_reader.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp949.h"
#include "platform/workbook/workbook_model.h"
#include "tests/support/resource_use.h"
#include "tests/support/workbook/workbook_fixtures.h"

namespace pellora::workbook {
namespace {

using test::SecondsSince;
using test::TempFolder;

// Copies a CellTable into nested strings through its one-based Rows, Cols and At, so whole tables
// compare with one EXPECT_EQ; a 0 x 0 table gives an empty vector.
std::vector<std::vector<std::string>> TableTexts(const CellTable& t) {
    std::vector<std::vector<std::string>> rows;
    for (long r = 1; r <= t.Rows(); ++r) {
        rows.emplace_back();
        for (long c = 1; c <= t.Cols(); ++c) rows.back().push_back(t.At(r, c));
    }
    return rows;
}

// One case of the parameterized suite: name becomes the test name's suffix, file is the name made
// in the temp folder, and write fills that path with the sample workbook.
struct Backend {
    const char* name;
    const char* file;
    void (*write)(const std::string&);
};

// Each test writes the sample workbook with its backend's writer and opens it before the body
// runs, so every body starts from a reader that is not null.
class SampleWorkbook : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        path_ = dir_.File(GetParam().file);
        GetParam().write(path_);
        // OpenWorkbook returns null on failure and reports the reason through error_, which the
        // assertion prints as an int.
        reader_ = OpenWorkbook(path_, &error_);
        ASSERT_NE(reader_, nullptr) << static_cast<int>(error_);
    }

    TempFolder dir_;
    std::string path_;
    // Read only in SetUp's failure message.
    OpenError error_ = OpenError::Corrupt;
    std::unique_ptr<WorkbookReader> reader_;
};

// Sheets are numbered from 1, and names come back as CP949 bytes, hence FromUtf8 on the expected
// side. Indexes 0 and 26, one on each side of the 25 sheets, give an empty name rather than
// failing.
TEST_P(SampleWorkbook, NamesAllSheetsInOrder) {
    ASSERT_EQ(reader_->SheetCount(), 25);
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(reader_->SheetName(n), cp949::FromUtf8(test::SampleSheetName(n))) << n;
    }
    EXPECT_EQ(reader_->SheetName(0), "");
    EXPECT_EQ(reader_->SheetName(26), "");
}

// Sheet 1's used range starts at its first filled cell, so the table is 5 x 3 and row 1 of the
// table is that cell's row, whatever rows sit above it in the sheet.
TEST_P(SampleWorkbook, UsedRangeStartsAtTheFirstFilledCellAndTurnsValuesIntoText) {
    CellTable table;
    ASSERT_TRUE(reader_->UsedRange(1, BoolStyle::Words, table));
    const std::vector<std::vector<std::string>> expected = test::SampleSheetTexts();
    EXPECT_EQ(table.Rows(), 5);
    EXPECT_EQ(table.Cols(), 3);
    EXPECT_EQ(TableTexts(table), expected);
}

TEST_P(SampleWorkbook, EmptySheetSingleCellAndMissingSheet) {
    // Starting from a 3 x 3 table shows that UsedRange replaces earlier content: an empty sheet
    // succeeds and leaves 0 x 0.
    CellTable table(3, 3);
    EXPECT_TRUE(reader_->UsedRange(2, BoolStyle::Words, table));
    EXPECT_EQ(table.Rows(), 0);
    EXPECT_EQ(table.Cols(), 0);

    ASSERT_TRUE(reader_->UsedRange(3, BoolStyle::Words, table));
    EXPECT_EQ(table.Rows(), 1);
    EXPECT_EQ(table.Cols(), 1);
    EXPECT_EQ(table.At(1, 1), "x");
    // At outside the table returns an empty string instead of failing.
    EXPECT_EQ(table.At(2, 1), "") << "outside the table reads empty";

    // A sheet that does not exist returns false and leaves the table empty; index 0 is refused the
    // same way.
    EXPECT_FALSE(reader_->UsedRange(26, BoolStyle::Words, table));
    EXPECT_TRUE(table.Empty());
    EXPECT_FALSE(reader_->UsedRange(0, BoolStyle::Words, table));
}

// The lambda names the two instances after Backend::name, so they show as xlsx and xls.
INSTANTIATE_TEST_SUITE_P(Backends, SampleWorkbook,
                         ::testing::Values(Backend{"xlsx", "sample.xlsx", test::WriteSampleXlsx},
                                           Backend{"xls", "sample.xls", test::WriteSampleXls}),
                         [](const auto& info) { return std::string(info.param.name); });

// BoolStyle::Numeric gives the booleans of sample row 2 as "-1" and "0" instead of the words that
// BoolStyle::Words gives.
TEST(XlsxReader, NumericBooleansForTheAddressBookImport) {
    TempFolder dir;
    test::WriteSampleXlsx(dir.File("s.xlsx"));
    auto reader = OpenWorkbook(dir.File("s.xlsx"));
    ASSERT_NE(reader, nullptr);
    CellTable table;
    ASSERT_TRUE(reader->UsedRange(1, BoolStyle::Numeric, table));
    EXPECT_EQ(table.At(2, 1), "-1");
    EXPECT_EQ(table.At(2, 2), "0");
}

// Formula results: text and shared formulas, and a date format given to a formula cell.
TEST(XlsxReader, FormulasGiveTheirCachedResults) {
    TempFolder dir;
    const std::string path = dir.File("f.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy\"년\" m\"월\" d\"일\"");
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // Formulas are read through the cached results written with them: "012" stays text and keeps
    // its leading zero.
    worksheet_write_formula_str(ws, 0, 0, "=\"01\"&\"2\"", nullptr, "012");
    // The cached 45291 reads as 2023-12-31 because of the cell's date format, exactly as the plain
    // number in B2 does; 1/3 reads with 15 significant digits.
    worksheet_write_formula_num(ws, 0, 1, "=DATE(2023,12,31)", date, 45291);
    worksheet_write_formula_num(ws, 1, 0, "=1/3", nullptr, 1.0 / 3);
    worksheet_write_number(ws, 1, 1, 45291, date);
    // The defined name and the autofilter add workbook parts that leave the used range at the four
    // cells A1:B2.
    workbook_define_name(wb, "phones", "=Sheet1!$A$1:$A$2");
    worksheet_autofilter(ws, 0, 0, 1, 1);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    auto reader = OpenWorkbook(path);
    ASSERT_NE(reader, nullptr);
    CellTable table;
    ASSERT_TRUE(reader->UsedRange(1, BoolStyle::Words, table));
    EXPECT_EQ(TableTexts(table), (std::vector<std::vector<std::string>>{
                                     {"012", "2023-12-31"}, {"0.333333333333333", "2023-12-31"}}));
}

// Formatted rows and blank formatted cells do not widen the used range: only B2 and C3 hold
// values, so the table is 2 x 2 starting at B2.
TEST(XlsxReader, MillionFormattedEmptyRowsDoNotCount) {
    TempFolder dir;
    const std::string path = dir.File("formatted.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 1, 1, "phone", nullptr);
    worksheet_write_number(ws, 2, 2, 1012345678, nullptr);
    // libxlsxwriter rows are zero-based: rows 4 to 1,000,003 get a row format, and 100,000 of them
    // a formatted blank cell in column A.
    for (lxw_row_t r = 3; r < 1'000'003; ++r) worksheet_set_row(ws, r, 15, bold);
    for (lxw_row_t r = 3; r < 100'003; ++r) worksheet_write_blank(ws, r, 0, bold);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const auto start = std::chrono::steady_clock::now();
    auto reader = OpenWorkbook(path);
    ASSERT_NE(reader, nullptr);
    CellTable table;
    ASSERT_TRUE(reader->UsedRange(1, BoolStyle::Words, table));
    const double seconds = SecondsSince(start);
    // The time is only printed, never asserted.
    std::printf("1,000,000 formatted rows: %.3f s\n", seconds);
    EXPECT_EQ(TableTexts(table),
              (std::vector<std::vector<std::string>>{{"phone", ""}, {"", "1012345678"}}));
}

TEST(XlsxReader, HundredThousandRowsLoadQuickly) {
    TempFolder dir;
    const std::string path = dir.File("big.xlsx");
    // A 100,000 x 3 grid; the checks on the last row show that nothing was cut off, and the time
    // is only printed.
    test::WriteGridXlsx(path, 100'000, 3);
    const auto start = std::chrono::steady_clock::now();
    auto reader = OpenWorkbook(path);
    ASSERT_NE(reader, nullptr);
    CellTable table;
    ASSERT_TRUE(reader->UsedRange(1, BoolStyle::Words, table));
    const double seconds = SecondsSince(start);
    std::printf("100,000 x 3 xlsx: %.3f s\n", seconds);
    ASSERT_EQ(table.Rows(), 100'000);
    ASSERT_EQ(table.Cols(), 3);
    EXPECT_EQ(table.At(1, 1), "r0c0");
    EXPECT_EQ(table.At(100'000, 2), "1000099999");
    EXPECT_EQ(table.At(100'000, 3), "r99999c2");
}

TEST(WorkbookLimits, TooManyCellsFailToOpen) {
    TempFolder dir;
    // 10 x 10 is 100 cells. The third argument of OpenWorkbook is the cell limit: 99 fails with
    // TooManyCells, 100 opens, and a successful open sets error back to None.
    test::WriteGridXlsx(dir.File("g.xlsx"), 10, 10);
    OpenError error = OpenError::None;
    EXPECT_EQ(OpenWorkbook(dir.File("g.xlsx"), &error, 99), nullptr);
    EXPECT_EQ(error, OpenError::TooManyCells);
    EXPECT_NE(OpenWorkbook(dir.File("g.xlsx"), &error, 100), nullptr);
    EXPECT_EQ(error, OpenError::None);

    test::WriteSampleXls(dir.File("s.xls"));
    // Sheet 1 of the sample alone holds 5 x 3 = 15 cells, so a limit of 10 refuses the .xls as
    // well.
    EXPECT_EQ(OpenWorkbook(dir.File("s.xls"), &error, 10), nullptr);
    EXPECT_EQ(error, OpenError::TooManyCells);
}

TEST(WorkbookLimits, SparseRangeLargerThanTheLimitReadsEmpty) {
    TempFolder dir;
    const std::string path = dir.File("sparse.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "top", nullptr);
    // The range A1:J1000001 is 1,000,001 x 10 = 10,000,010 cells, though only two are filled; the
    // file opens, but UsedRange refuses to build that table and empties the 2 x 2 one it was
    // given.
    worksheet_write_string(ws, 1'000'000, 9, "far", nullptr);  // 1,000,001 x 10 cells
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    auto reader = OpenWorkbook(path);
    ASSERT_NE(reader, nullptr);
    CellTable table(2, 2);
    EXPECT_FALSE(reader->UsedRange(1, BoolStyle::Words, table));
    EXPECT_TRUE(table.Empty());
}

TEST(OdsReader, ReadsTheSameWayAsXlsx) {
    // Two repeated empty rows and a leading empty cell put the data at B3:C4; the million repeated
    // empty rows at the end do not count. The date cell reads from office:date-value, not from its
    // displayed text "x".
    const char* const script = R"PY(
import sys, zipfile
content = u'''<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet><table:table table:name="명단">
<table:table-row table:number-rows-repeated="2"><table:table-cell/></table:table-row>
<table:table-row><table:table-cell/>
<table:table-cell office:value-type="float" office:value="1012345678"><text:p>1012345678</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>홍길동</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell/>
<table:table-cell office:value-type="date" office:date-value="2024-03-05T13:04:05"><text:p>x</text:p></table:table-cell>
</table:table-row>
<table:table-row table:number-rows-repeated="1000000"><table:table-cell/></table:table-row>
</table:table></office:spreadsheet></office:body></office:document-content>'''
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
    z.writestr('content.xml', content.encode('utf-8'), zipfile.ZIP_DEFLATED)
)PY";
    TempFolder dir;
    // The script gets the output path as sys.argv[1]; 0 is its exit code on success.
    ASSERT_EQ(test::RunPython(script, {dir.File("list.ods")}), 0);
    auto reader = OpenWorkbook(dir.File("list.ods"));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->SheetName(1), cp949::FromUtf8("명단"));
    CellTable table;
    ASSERT_TRUE(reader->UsedRange(1, BoolStyle::Words, table));
    EXPECT_EQ(TableTexts(table),
              (std::vector<std::vector<std::string>>{{"1012345678", cp949::FromUtf8("홍길동")},
                                                     {"2024-03-05 13:04:05", ""}}));
}

// The table reads the collected texts where they are: a text that several cells read (a cell
// repeated down) reaches each of them.
TEST(LoadedWorkbook, TextsReadByManyCellsReachEachOfThem) {
    WorkbookModel model;
    // Rows and columns are zero-based here. For Text cells the fifth field indexes model.texts and
    // for the Number cell the sixth holds the value: A1 and A2 both read texts[1], B3 reads
    // texts[0], and B2 reads 7.
    model.sheets.push_back({"a",
                            {{0, 0, CellKind::Text, 0, 1, 0},
                             {1, 0, CellKind::Text, 0, 1, 0},
                             {1, 1, CellKind::Number, 0, 0, 7},
                             {2, 1, CellKind::Text, 0, 0, 0}}});
    model.sheets.push_back({"b", {}});
    model.texts = {"010", "이름"};
    LoadedWorkbook book(std::move(model), "unused.xls");
    CellTable table;
    ASSERT_TRUE(book.UsedRange(1, BoolStyle::Words, table));
    EXPECT_EQ(TableTexts(table),
              (std::vector<std::vector<std::string>>{{"이름", ""}, {"이름", "7"}, {"", "010"}}));
}

// Files that are no readable workbook fail cleanly with their reason.
TEST(WorkbookReaderFailures, BadFilesFailWithTheirReason) {
    TempFolder dir;
    test::WriteSampleXlsx(dir.File("good.xlsx"));
    test::WriteSampleXls(dir.File("good.xls"));
    const std::string xlsx = test::ReadAll(dir.File("good.xlsx"));
    const std::string xls = test::ReadAll(dir.File("good.xls"));

    struct Case {
        const char* name;
        std::string bytes;
        OpenError expected;
    };
    // A valid zip that holds only a text file, so it is a zip but no workbook.
    std::string zipOfText;
    {
        test::WriteAll(dir.File("note.txt"), "hello");
        ASSERT_EQ(test::RunPython("import sys, zipfile\n"
                                  "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                  "    z.write(sys.argv[2], 'note.txt')\n",
                                  {dir.File("plain.zip"), dir.File("note.txt")}),
                  0);
        zipOfText = test::ReadAll(dir.File("plain.zip"));
    }
    std::string garbledXlsx = xlsx;
    // Flips bits in every seventh byte from offset 200 up to 200 bytes before the end, keeping the
    // zip's first and last bytes intact.
    for (std::size_t i = 200; i < garbledXlsx.size() - 200; i += 7) garbledXlsx[i] ^= 0x5A;
    // The .xls header's first 512 bytes followed by 4096 bytes of 0xFF.
    std::string encryptedLike = xls.substr(0, 512) + std::string(4096, '\xFF');

    const std::vector<Case> cases = {
        {"zero bytes", "", OpenError::NotWorkbook},
        {"text renamed", "010-1234-5678,hong\r\n", OpenError::NotWorkbook},
        {"zip magic only", std::string("PK\x03\x04", 4) + std::string(100, 'x'),
         OpenError::Corrupt},
        {"truncated xlsx", xlsx.substr(0, xlsx.size() / 2), OpenError::Corrupt},
        {"garbled xlsx", garbledXlsx, OpenError::Corrupt},
        {"zip of a text file", zipOfText, OpenError::NotWorkbook},
        {"ole2 magic only", xls.substr(0, 8), OpenError::Corrupt},
        {"truncated xls", xls.substr(0, xls.size() / 2), OpenError::Corrupt},
        {"ole2 header with garbage", encryptedLike, OpenError::Corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is written to the same .xlsx name, so the extension does not decide how a
        // file is read.
        const std::string path = dir.File("bad.xlsx");
        test::WriteAll(path, c.bytes);
        OpenError error = OpenError::None;
        EXPECT_EQ(OpenWorkbook(path, &error), nullptr);
        // Corrupt cases only need some failure reason; the other cases must give exactly theirs.
        if (c.expected == OpenError::Corrupt) {
            EXPECT_NE(error, OpenError::None);
        } else {
            EXPECT_EQ(error, c.expected);
        }
    }
    OpenError error = OpenError::None;
    // A missing file and the temp folder itself, named by File(""), both fail with CannotRead.
    EXPECT_EQ(OpenWorkbook(dir.File("missing.xlsx"), &error), nullptr);
    EXPECT_EQ(error, OpenError::CannotRead);
    EXPECT_EQ(OpenWorkbook(dir.File(""), &error), nullptr) << "a folder";
    EXPECT_EQ(error, OpenError::CannotRead);
}

}  // namespace
}  // namespace pellora::workbook
