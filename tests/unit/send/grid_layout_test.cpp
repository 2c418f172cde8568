// The five layouts of the imports and the receiver-column marking.

#include "client/recipients/grid_layout.h"

#include <gtest/gtest.h>

#include "tests/support/send/import_fixtures.h"

namespace pellora {
namespace {

using test::Cp;

// Each case gives the header texts a layout must produce, the number of data columns its receiver
// and combine lists offer, and the width column 1 must get. Only the sheet case passes sheet
// columns (3); the other layouts take 0.
TEST(GridLayout, FiveLayouts) {
    const struct {
        const char* name;
        ImportLayout layout;
        int sheetColumns;
        std::vector<std::string> headers;  // UTF-8
        int listColumns;
        int width1;
    } cases[] = {
        {"sheet", ImportLayout::Sheet, 3, {" 번 호 ", "1 열", "2 열", "3 열"}, 3, 0},
        {"plain text", ImportLayout::PlainText, 0, {" 번 호 ", " 1 열 "}, 1, 100},
        {"delimited text",
         ImportLayout::DelimitedText,
         0,
         {" 번 호 ", "1 열", "2 열", "3 열", "4 열", "5 열", "6 열", "7 열", "8 열", "9 열",
          "10 열"},
         10,
         0},
        {"typed numbers", ImportLayout::TypedNumbers, 0, {" 번 호 ", " 전화번호 "}, 1, 100},
        {"address book", ImportLayout::AddressBook, 0, {" 번 호 ", "1 열", "2 열"}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeView view;
        // The receiver list starts at -1, so the later check that it reads 0 shows that Begin
        // selected the prompt entry and did not keep the old selection.
        view.form.m_comboReceiverCol.selection = -1;
        // Four data rows are asked for, so every layout must give 5 rows: header row 0, then rows
        // 1 to 4 numbered in column 0.
        GridLayout::Begin(view.target, c.layout, 4, c.sheetColumns);
        const GridModel& g = view.grid;
        ASSERT_EQ(g.ColumnCount(), static_cast<int>(c.headers.size()));
        EXPECT_EQ(g.RowCount(), 5);
        for (int col = 0; col < g.ColumnCount(); ++col) {
            EXPECT_EQ(view.Cell(0, col), c.headers[static_cast<std::size_t>(col)]);
        }
        for (int row = 1; row <= 4; ++row) EXPECT_EQ(view.Cell(row, 0), std::to_string(row));
        EXPECT_EQ(g.Background(0, 0), kHeaderBackground);
        EXPECT_EQ(g.Background(0, 1), kHeaderBackground);
        // Only the first two header cells get the header colour. From column 2 on, the header
        // keeps the grid's default, which reads as no colour.
        EXPECT_EQ(g.Background(0, 2), std::nullopt) << c.name << ": the grid's own header colour";
        EXPECT_EQ(g.ColumnWidth(1), c.width1);
        // Both lists open with a prompt entry, then one numbered entry per data column, which is
        // the header count minus the number column. For example, the delimited-text case gets
        // entries 1 to 10 from its 11 headers.
        std::vector<std::string> receiver{Cp("수신번호열 선택")};
        std::vector<std::string> columns{Cp("열선택")};
        for (int n = 1; n <= c.listColumns; ++n) {
            receiver.push_back(Cp(std::to_string(n) + " 열"));
            columns.push_back(Cp(std::to_string(n) + " 열"));
        }
        EXPECT_EQ(view.form.m_comboReceiverCol.items, receiver);
        EXPECT_EQ(view.form.m_comboReceiverCol.selection, 0);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(view.form.CombineList(n).items, columns);
            EXPECT_EQ(view.form.CombineList(n).selection, 0);
        }
        // The send range spans every data row, from 1 up to the 4 rows asked of Begin.
        EXPECT_EQ(view.form.m_strSendFrom, "1");
        EXPECT_EQ(view.form.m_strSendTo, "4");
    }
}

TEST(GridLayout, ReceiverColumnMarking) {
    test::FakeView view;
    GridLayout::Begin(view.target, ImportLayout::AddressBook, 3);
    GridModel& g = view.grid;
    // -1 means no column is marked yet, so the first call has no former column to restore.
    int receiver = -1;

    // Marking gives the chosen column the receiver header text and the receiver colour on its data
    // rows.
    GridLayout::MarkReceiverColumn(g, receiver, 2);
    EXPECT_EQ(receiver, 2);
    EXPECT_EQ(view.Cell(0, 2), "수신번호");
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(g.Background(row, 2), kReceiverBackground);
        EXPECT_EQ(g.Background(row, 1), kDataBackground);
    }
    EXPECT_EQ(g.Background(0, 2), std::nullopt) << "the header keeps its colour";

    // Moving the mark restores the former column's numbered header and data colour before marking
    // the new one.
    GridLayout::MarkReceiverColumn(g, receiver, 1);
    EXPECT_EQ(view.Cell(0, 2), "2 열") << "the former column gets its header back";
    EXPECT_EQ(view.Cell(0, 1), "수신번호");
    EXPECT_EQ(g.Background(2, 2), kDataBackground);
    EXPECT_EQ(g.Background(2, 1), kReceiverBackground);

    // Selecting 0 unmarks. Column 1 gets its header and data colour back, and column 0, which
    // holds the row numbers, is never coloured.
    GridLayout::MarkReceiverColumn(g, receiver, 0);
    EXPECT_EQ(receiver, 0);
    EXPECT_EQ(view.Cell(0, 1), "1 열");
    EXPECT_EQ(g.Background(2, 1), kDataBackground);
    EXPECT_EQ(g.Background(1, 0), std::nullopt) << "column 0 is left alone";
}

// The lists offer ten columns over a grid cut to fewer: the missing columns are never touched.
TEST(GridLayout, ReceiverColumnTheGridLacks) {
    test::FakeView view;
    GridLayout::Begin(view.target, ImportLayout::DelimitedText, 2);
    GridModel& g = view.grid;
    // The grid is cut to the number column plus two data columns, while the delimited layout's
    // lists still offer ten.
    g.SetColumnCount(3);
    int receiver = 0;
    // Column 7 lies past the grid. The index is still stored in receiver, but no column is added
    // and no cell is written.
    GridLayout::MarkReceiverColumn(g, receiver, 7);
    EXPECT_EQ(receiver, 7);
    EXPECT_EQ(g.ColumnCount(), 3);
    EXPECT_EQ(view.Cell(0, 1), "1 열");
    EXPECT_EQ(view.Cell(0, 2), "2 열");
    EXPECT_EQ(g.Text(0, 7), "");
    // Coming from 7, there is no former header inside the grid to restore, so the call only marks
    // column 2.
    GridLayout::MarkReceiverColumn(g, receiver, 2);
    EXPECT_EQ(view.Cell(0, 2), "수신번호");
    GridLayout::MarkReceiverColumn(g, receiver, -1);  // no selection
    // -1 restores column 2's header and colour and marks nothing.
    EXPECT_EQ(view.Cell(0, 2), "2 열");
    EXPECT_EQ(g.Background(1, 2), kDataBackground);
}

}  // namespace
}  // namespace pellora
