// The text-file import: fields at delimiters, the layouts it makes, and files of every shape.

#include "client/recipients/text_import.h"

#include <gtest/gtest.h>

#include "client/recipients/grid_layout.h"
#include "tests/support/send/import_fixtures.h"

namespace pellora {
namespace {

using test::Cp;

// Splits `line` with a DelimiterSet and returns at most kMaxFields fields, while *count reports
// every field found. The twelve-field case shows this: count 12, ten fields kept.
std::vector<std::string> Fields(std::string_view delimiter, std::string_view line, int* count) {
    std::string_view fields[GridLayout::kMaxFields];
    *count = DelimiterSet(delimiter).Split(line, fields, GridLayout::kMaxFields);
    return std::vector<std::string>(fields, fields + std::min(*count, GridLayout::kMaxFields));
}

TEST(DelimiterSet, SplitsAtRunsOfItsCharacters) {
    struct Case {
        const char* name;
        std::string delimiter;
        std::string line;
        std::vector<std::string> fields;
        int count;
    };
    // Runs of delimiter characters act as one and leading or trailing runs give no field. "Tab" as
    // a whole means the tab character, and of a typed delimiter only the first three bytes count,
    // so "abcd" splits at a, b and c but not d.
    const std::vector<Case> cases = {
        {"name and number", ",", "hong,01012345678", {"hong", "01012345678"}, 2},
        {"empty field skipped", ",", "a,,b", {"a", "b"}, 2},
        {"leading and trailing ignored", ",", ",,a,b,", {"a", "b"}, 2},
        {"only delimiters", ",", ",,,", {}, 0},
        {"no delimiter in line", ",", "a b", {"a b"}, 1},
        {"Tab means a tab", "Tab", "a\tb\t\tc", {"a", "b", "c"}, 3},
        {"Tab is no set of letters", "Tab", "TaXbY", {"TaXbY"}, 1},
        {"typed comma and blank", ", ", "a, b c", {"a", "b", "c"}, 3},
        {"first three bytes only", "abcd", "1a2b3c4d5", {"1", "2", "3", "4d5"}, 4},
        {"blanks kept inside fields", "|", " a |b ", {" a ", "b "}, 2},
        {"twelve fields, ten kept",
         ",",
         "1,2,3,4,5,6,7,8,9,10,11,12",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         12},
        // 0x81 0x41 is one character: a delimiter "A" must not split it.
        {"no split inside a character", "A", Cp("갂") + "A" + Cp("갂"), {Cp("갂"), Cp("갂")}, 2},
        {"double-byte delimiter", Cp("가"), "x" + Cp("가") + "y", {"x", "y"}, 2},
        {"CR stays in its field", ",", "a,b\r", {"a", "b\r"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        EXPECT_EQ(Fields(c.delimiter, c.line, &count), c.fields);
        EXPECT_EQ(count, c.count);
    }
}

// `view` is a fake window that records the grid, the form, message boxes and progress. Each import
// goes through the same order: select the delimiter item, ChooseDelimiter, CheckDelimiterChosen,
// then ImportFiles.
class TextImportTest : public ::testing::Test {
  protected:
    // Imports the files with the delimiter list's item (0 = 구분자없음, 1 = ",", ... 5 = Tab).
    void Import(const std::vector<std::string>& paths, int delimiterItem) {
        // The selection is set before ChooseDelimiter, which writes the chosen item's text into
        // m_strDelimiter for ImportFiles to use.
        view.form.m_comboDelimiter.selection = delimiterItem;
        TextImport text(view.target);
        text.ChooseDelimiter();
        ASSERT_TRUE(text.CheckDelimiterChosen());
        // ImportFiles writes the name of the last file it read into fileName.
        text.ImportFiles(paths, fileName);
    }

    test::TempFolder dir;
    test::FakeView view;
    std::string fileName;
};

// Row 0 is the header and column 0 numbers the rows from 1. "kim,,0103..." gives two fields
// because empty fields are skipped, so three columns means the number column plus two.
TEST_F(TextImportTest, CommaFileGivesNameAndNumberColumns) {
    Import({dir.Write("list.txt", "hong,01011112222\r\nkim,,01033334444\r\n")}, 1);
    GridModel& g = view.grid;
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.ColumnCount(), 3) << "cut to the widest line";
    EXPECT_EQ(view.Cell(0, 0), " 번 호 ");
    EXPECT_EQ(view.Cell(0, 1), "1 열");
    EXPECT_EQ(view.Cell(0, 2), "2 열");
    EXPECT_EQ(view.Cell(1, 0), "1");
    EXPECT_EQ(view.Cell(1, 1), "hong");
    EXPECT_EQ(view.Cell(1, 2), "01011112222");
    EXPECT_EQ(view.Cell(2, 0), "2");
    EXPECT_EQ(view.Cell(2, 2), "01033334444");
    // The grid has only two data columns, yet the receiver list still holds the prompt plus ten
    // column items.
    EXPECT_EQ(view.form.m_comboReceiverCol.items.size(), 11u)
        << "the lists still offer ten columns";
    EXPECT_EQ(view.form.m_comboReceiverCol.items[10], Cp("10 열"));
    EXPECT_EQ(view.form.m_comboCombine3.items.front(), Cp("열선택"));
    EXPECT_EQ(view.form.m_comboCombine3.selection, 0);
    // The send range runs from the first to the last data row, 1 to 2 here.
    EXPECT_EQ(view.form.m_strSendFrom, "1");
    EXPECT_EQ(view.form.m_strSendTo, "2");
    EXPECT_EQ(view.form.m_strDelimiter, ",");
    EXPECT_EQ(fileName, "list.txt");
    EXPECT_EQ(view.progressValue, 0) << "the bar goes back to 0";
    EXPECT_TRUE(view.boxes.Boxes().empty());
}

// Twelve fields keep ten, so 10 + 1 number column = 11 columns. The short line "x,y" leaves its
// later cells empty.
TEST_F(TextImportTest, TwelveFieldsFillTenColumns) {
    Import({dir.Write("wide.txt", "1,2,3,4,5,6,7,8,9,10,11,12\nx,y\n")}, 1);
    EXPECT_EQ(view.grid.ColumnCount(), 11);
    EXPECT_EQ(view.Cell(1, 10), "10");
    EXPECT_EQ(view.Cell(0, 10), "10 열");
    EXPECT_EQ(view.Cell(2, 3), "");
}

TEST_F(TextImportTest, FormatErrorLeavesTheEmptyGrid) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"first line without delimiter", "hong 010\nkim,011\n"},
        {"empty file", ""},
        {"first line empty", "\nkim,011\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are cleared each round so that BoxTexts holds only the current case's message.
        view.boxes.Clear();
        Import({dir.Write("bad.txt", c.bytes)}, 1);
        EXPECT_EQ(view.BoxTexts(),
                  std::vector<std::string>{"화일포맷이 잘못되었습니다. 확인바랍니다."});
        EXPECT_EQ(view.boxes.Boxes()[0].icon, BoxIcon::Error);
        // After a format error the grid is reset to one header row, one empty row and the single
        // number column.
        EXPECT_EQ(view.grid.RowCount(), 2) << c.name << ": the reset grid";
        EXPECT_EQ(view.grid.ColumnCount(), 1);
        EXPECT_EQ(view.progressValue, 0);
    }
}

// With item 0, each whole line is one cell, the comma included. The one data column gets a spaced
// header and width 100. Three lines give 3 + 1 header = 4 rows.
TEST_F(TextImportTest, NoDelimiterPutsWholeLinesInOneColumn) {
    Import({dir.Write("a.txt", "010 1111, x\r\n\r\nlast")}, 0);
    EXPECT_EQ(view.form.m_strDelimiter, "");
    ASSERT_EQ(view.grid.RowCount(), 4);
    EXPECT_EQ(view.grid.ColumnCount(), 2);
    EXPECT_EQ(view.Cell(0, 1), " 1 열 ");
    EXPECT_EQ(view.grid.ColumnWidth(1), 100);
    EXPECT_EQ(view.Cell(1, 1), "010 1111, x");
    // An empty line still takes a row and shows one blank rather than an empty cell.
    EXPECT_EQ(view.Cell(2, 1), " ") << "an empty line shows one blank";
    EXPECT_EQ(view.Cell(3, 1), "last");
    // With no delimiter the receiver list offers only its prompt and one column.
    EXPECT_EQ(view.form.m_comboReceiverCol.items,
              (std::vector<std::string>{Cp("수신번호열 선택"), Cp("1 열")}));
    EXPECT_EQ(view.form.m_strSendTo, "3");
}

TEST_F(TextImportTest, FilesJoinAndBadOnesAreReported) {
    const std::string a = dir.Write("a.txt", "a1,x\na2,x\n");
    const std::string b = dir.Write("b.txt", "b1,x\n");
    // dir.File("") names the folder itself, so two paths fail and each gives its own box. The good
    // files still join: a.txt fills rows 1 and 2, and b.txt continues numbering at row 3.
    Import({a, dir.File("missing.txt"), dir.File(""), b}, 1);
    EXPECT_EQ(view.BoxTexts(), (std::vector<std::string>{"화일경로가 존재하지 않습니다.",
                                                         "화일경로가 존재하지 않습니다."}))
        << "a missing file and a folder";
    ASSERT_EQ(view.grid.RowCount(), 4);
    EXPECT_EQ(view.Cell(3, 0), "3");
    EXPECT_EQ(view.Cell(3, 1), "b1");
    EXPECT_EQ(fileName, "b.txt");
}

TEST_F(TextImportTest, EmptyPathEndsTheImportAndKeepsTheGrid) {
    view.Mark();
    // An empty path among the paths ends the whole import with its own message. The grid keeps
    // what it showed (Marked stays true) and is never reset.
    Import({dir.Write("a.txt", "a,b\n"), ""}, 1);
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"화일경로   가 존재하지 않습니다."});
    EXPECT_TRUE(view.Marked());
    EXPECT_EQ(view.resets, 0);
}

TEST_F(TextImportTest, NoDelimiterChosenStopsBeforeTheDialog) {
    // With no item chosen, CheckDelimiterChosen fails and reports the error before any file is
    // read.
    view.form.m_comboDelimiter.selection = -1;
    TextImport text(view.target);
    EXPECT_FALSE(text.CheckDelimiterChosen());
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"구분자를 먼저 선택해주세요!"});
    EXPECT_EQ(view.boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(view.boxes.Boxes()[0].caption, "알림");
}

TEST_F(TextImportTest, LongLinesBomAndBinaryFiles) {
    // A 2,500-byte line continues as the next lines.
    Import({dir.Write("long.txt", std::string(2500, '7') + "\n")}, 0);
    // 2,500 bytes split as 1023 + 1023 + 454, each piece a row of its own, plus the header row.
    ASSERT_EQ(view.grid.RowCount(), 4);
    EXPECT_EQ(view.grid.Text(1, 1).size(), 1023u);
    EXPECT_EQ(view.grid.Text(2, 1).size(), 1023u);
    EXPECT_EQ(view.grid.Text(3, 1).size(), 454u);

    // A UTF-8 file with its byte order mark: the mark is no part of the first field.
    Import({dir.Write("bom.txt", "\xEF\xBB\xBF홍길동,010\r\n김,011\r\n")}, 1);
    ASSERT_EQ(view.grid.RowCount(), 3);
    EXPECT_EQ(view.Cell(1, 1), "홍길동");
    // Cell gives the text in UTF-8, while the grid itself holds the CP949 bytes the reader
    // produced.
    EXPECT_EQ(view.grid.Text(1, 1), Cp("홍길동"));

    // A CP949 file reads as it stands.
    Import({dir.Write("cp949.txt", Cp("이름;번호") + "\r\n")}, 3);
    // Item 3 is ";", so the CP949 line splits there without any conversion.
    EXPECT_EQ(view.Cell(1, 1), "이름");

    // Binary junk: no crash, every row numbered, no cell over 1023 bytes.
    std::string junk;
    for (int i = 0; i < 20000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    // Whatever the bytes, each row must still get its number and stay within the 1023-byte piece
    // limit.
    Import({dir.Write("junk.txt", junk)}, 0);
    ASSERT_GE(view.grid.RowCount(), 2);
    // Row numbers must run from 1 upward without a gap, one for each row the junk produced.
    for (int r = 1; r < view.grid.RowCount(); ++r) {
        EXPECT_EQ(view.grid.Text(r, 0), std::to_string(r));
        EXPECT_LE(view.grid.Text(r, 1).size(), 1023u);
    }
}

// A list of a million recipients, read a block at a time, fills a million rows.
TEST_F(TextImportTest, MillionLineFileFillsTheGrid) {
    // A million data rows plus the header give kRows + 1 rows. The send range ends at kRows, and
    // the bar is back at 0 once the import ends.
    constexpr int kRows = 1'000'000;
    const std::string path = dir.Write("million.txt", test::RecipientLines(kRows));
    Import({path}, 1);
    EXPECT_TRUE(view.boxes.Boxes().empty()) << ::testing::PrintToString(view.BoxTexts());
    ASSERT_EQ(view.grid.RowCount(), kRows + 1);
    EXPECT_EQ(view.grid.ColumnCount(), 3);
    EXPECT_EQ(view.Cell(1, 1), "name0");
    EXPECT_EQ(view.Cell(kRows, 0), std::to_string(kRows));
    // Row r holds "010" followed by 10000000 + r − 1. For the last row that is 10000000 + 999999 =
    // 10999999.
    EXPECT_EQ(view.Cell(kRows, 2), "010" + std::to_string(10000000 + kRows - 1));
    EXPECT_EQ(view.form.m_strSendTo, std::to_string(kRows));
    EXPECT_EQ(view.progressValue, 0);
}

// A file over the bound (sparse, with lines at both ends) is refused with a message that says
// so, alone or after a good file, and the grid keeps what it showed.
TEST_F(TextImportTest, FileOverTheBoundIsRefusedAndTheGridKept) {
    const std::string huge = dir.File("huge.txt");
    // The tail starts at offset kMaxFileBytes, so the file passes the bound by the tail's length.
    test::WriteSparse(huge, "hong,01011112222\n", CTextLineReader::kMaxFileBytes,
                      "\nkim,01033334444\n");
    const std::string good = dir.Write("good.txt", "lee,01055556666\n");
    // The huge file is tried alone and after a good file. Both times, even the good file's rows
    // must not appear, since Marked shows the grid unchanged.
    const std::vector<std::vector<std::string>> choices = {{huge}, {good, huge}};
    for (const auto& paths : choices) {
        SCOPED_TRACE(std::to_string(paths.size()) + " files");
        view.boxes.Clear();
        // Mark and the reset count are renewed each round so that each choice is judged on its
        // own.
        view.Mark();
        view.resets = 0;
        Import(paths, 1);
        EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{
                                       "화일이 너무 큽니다. 256MB 이하의 화일만 열수 있습니다."});
        EXPECT_EQ(view.boxes.Boxes()[0].icon, BoxIcon::Error);
        EXPECT_TRUE(view.Marked());
        EXPECT_EQ(view.resets, 0);
        EXPECT_EQ(view.progressValue, 0);
    }
}

TEST_F(TextImportTest, TypedDelimiterOfThreeCharacters) {
    view.form.m_comboDelimiter.selection = 1;
    TextImport text(view.target);
    ASSERT_TRUE(text.CheckDelimiterChosen());
    // The typed text replaces the "," chosen earlier, and each of its three characters splits.
    // "a#b/c d" gives four fields plus the number column, 5 columns.
    view.form.m_strDelimiter = "#/ ";  // typed into the edit
    text.ImportFiles({dir.Write("t.txt", "a#b/c d\n")}, fileName);
    EXPECT_EQ(view.grid.ColumnCount(), 5);
    EXPECT_EQ(view.Cell(1, 4), "d");
}

TEST_F(TextImportTest, DelimiterChoiceShowsItsText) {
    TextImport text(view.target);
    view.form.m_comboDelimiter.selection = 5;
    // ChooseDelimiter copies the item's text as it stands, so the Tab item shows "Tab" and item 0
    // shows nothing.
    text.ChooseDelimiter();
    EXPECT_EQ(view.form.m_strDelimiter, "Tab");
    view.form.m_comboDelimiter.selection = 0;
    text.ChooseDelimiter();
    EXPECT_EQ(view.form.m_strDelimiter, "");
}

}  // namespace
}  // namespace pellora
