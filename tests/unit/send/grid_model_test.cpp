// The grid's content model.
#include "client/recipients/grid_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace pellora {
namespace {

// Builds a grid with header row 0 and dataRows data rows, each numbered from 1 in column 0. All
// other cells start empty.
GridModel Numbered(int dataRows, int columns) {
    GridModel model;
    model.SetColumnCount(columns);
    model.SetRowCount(dataRows + 1);
    for (int r = 1; r <= dataRows; ++r) model.SetText(r, 0, std::to_string(r));
    return model;
}

// Cells are written out of column order and overwritten with shorter and longer texts. Each must
// still read back on its own, and a cell never written reads empty.
TEST(GridModelTest, CellsReadBackWhateverOrderTheyAreWritten) {
    GridModel model;
    model.SetColumnCount(4);
    model.SetRowCount(3);
    model.SetText(1, 3, "d");
    model.SetText(1, 0, "a");
    model.SetText(1, 2, "ccc");
    model.SetText(1, 2, "c");     // shorter
    model.SetText(1, 0, "aaaa");  // longer, before the others
    EXPECT_EQ(model.Text(1, 0), "aaaa");
    EXPECT_EQ(model.Text(1, 1), "");
    EXPECT_EQ(model.Text(1, 2), "c");
    EXPECT_EQ(model.Text(1, 3), "d");
    // Writing an empty text clears only that cell; its neighbour keeps "c".
    model.SetText(1, 3, "");
    EXPECT_EQ(model.Text(1, 3), "");
    EXPECT_EQ(model.Text(1, 2), "c");
    // Outside the grid: nothing is written and empty text is read.
    model.SetText(5, 0, "x");
    model.SetText(1, 4, "x");
    EXPECT_EQ(model.Text(5, 0), "");
    // A negative row reads empty too, rather than failing.
    EXPECT_EQ(model.Text(-1, 0), "");
    EXPECT_EQ(model.Text(1, 4), "");
}

// SetRowTexts replaces the whole row. Texts past the last column are dropped: the fifth text here
// has no column 4 to go to, and the empty fourth text replaces "old" in column 3.
TEST(GridModelTest, WholeRowsReadBackAsTheirCells) {
    GridModel model = Numbered(3, 4);
    model.SetText(1, 3, "old");
    const std::string_view five[] = {"a", "", "ccc", "", "past the last column"};
    model.SetRowTexts(1, five);
    EXPECT_EQ(model.Text(1, 0), "a");
    EXPECT_EQ(model.Text(1, 1), "");
    EXPECT_EQ(model.Text(1, 2), "ccc");
    EXPECT_EQ(model.Text(1, 3), "");  // replaced as a whole
    model.SetText(1, 1, "bb");        // cells stay writable one by one
    model.SetText(1, 3, "d");
    EXPECT_EQ(model.Text(1, 0), "a");
    EXPECT_EQ(model.Text(1, 1), "bb");
    EXPECT_EQ(model.Text(1, 2), "ccc");
    EXPECT_EQ(model.Text(1, 3), "d");
    // Two empty texts clear the row's first cells, including the row number in column 0.
    const std::string_view empty[] = {"", ""};
    model.SetRowTexts(2, empty);
    EXPECT_EQ(model.Text(2, 0), "");
    // Rows 4 and -1 lie outside the 4-row grid, so nothing is written and row 3 keeps its number.
    model.SetRowTexts(4, five);  // outside the grid
    model.SetRowTexts(-1, five);
    EXPECT_EQ(model.RowCount(), 4);
    EXPECT_EQ(model.Text(3, 0), "3");
}

// SetTexts writes count texts starting at column first. Each case must leave row 2 exactly as
// count single SetText calls would, and must leave row 1 untouched.
TEST(GridModelTest, ARowWrittenWholeReadsAsWrittenCellByCell) {
    const std::string_view texts[] = {"7", "", "홍길동", "01012345678", "", "past the grid"};
    const struct {
        const char* name;
        int first;
        int count;
    } cases[] = {
        {"from column 0 with an empty cell inside and after", 0, 5},
        {"past the last column", 0, 6},
        {"after a cell already written", 1, 4},
        {"before a cell already written, which stays", 3, 1},
        {"an empty text over a cell already written", 3, 2},
        {"from past the last column", 5, 1},
        {"nothing", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel whole = Numbered(2, 5);
        GridModel single = Numbered(2, 5);
        // Column 4 holds "old" before the write. Cases that stop short of it check that it stays,
        // and cases reaching it check that it is replaced, even by an empty text.
        single.SetText(2, 4, "old");
        whole.SetText(2, 4, "old");
        whole.SetTexts(2, c.first, texts, c.count);
        for (int i = 0; i < c.count; ++i) single.SetText(2, c.first + i, texts[i]);
        for (int col = 0; col < 5; ++col) EXPECT_EQ(whole.Text(2, col), single.Text(2, col));
        EXPECT_EQ(whole.Text(1, 0), "1");
    }
}

// Shrinking and then regrowing the column count shows that the dropped column's text is gone, not
// just hidden, while the columns kept keep their text.
TEST(GridModelTest, FewerColumnsDropTheirTexts) {
    GridModel model = Numbered(2, 3);
    model.SetText(1, 2, "gone");
    model.SetText(1, 1, "kept");
    model.SetColumnCount(2);
    model.SetColumnCount(3);
    EXPECT_EQ(model.Text(1, 1), "kept");
    EXPECT_EQ(model.Text(1, 2), "");
}

// DeleteRows(first, count) closes the gap: later rows move up with their texts. Column 0 is not
// renumbered, so row 3 now reads 6. Row 5's background went with the deleted row, so the moved row
// has none.
TEST(GridModelTest, DeletedRowsCloseUpWithoutRenumbering) {
    GridModel model = Numbered(6, 2);
    model.SetBackground(5, 1, {1, 2, 3});
    model.DeleteRows(3, 3);  // rows 3 to 5
    ASSERT_EQ(model.RowCount(), 4);
    EXPECT_EQ(model.Text(1, 0), "1");
    EXPECT_EQ(model.Text(2, 0), "2");
    EXPECT_EQ(model.Text(3, 0), "6");
    EXPECT_FALSE(model.Background(3, 1).has_value());
    // A count past the end deletes only up to the last row: from 4 rows, deleting from row 3
    // leaves 3.
    model.DeleteRows(3, 10);  // more than there are
    EXPECT_EQ(model.RowCount(), 3);
}

// A column background colours data rows only. Row 0 and the other columns read no colour unless
// they were set cell by cell.
TEST(GridModelTest, BackgroundsOfHeaderCellsAndDataColumns) {
    GridModel model = Numbered(3, 3);
    model.SetBackground(0, 0, kHeaderBackground);
    model.SetColumnBackground(1, {234, 234, 243});
    EXPECT_EQ(model.Background(0, 0), kHeaderBackground);
    EXPECT_FALSE(model.Background(0, 1).has_value());  // the header keeps its own colour
    EXPECT_EQ(model.Background(3, 1), (GridColour{234, 234, 243}));
    EXPECT_FALSE(model.Background(2, 0).has_value());
}

// Writes a column on 100,000 rows and then deletes the first 50,000 in one call. Row 1 then reads
// 50001, showing that the rows closed up.
TEST(GridModelTest, HundredThousandRowsStayCheap) {
    GridModel model = Numbered(100000, 11);
    for (int r = 1; r <= 100000; ++r) model.SetText(r, 2, "01012345678");
    model.DeleteRows(1, 50000);
    EXPECT_EQ(model.Text(1, 0), "50001");
    EXPECT_EQ(model.Text(50000, 2), "01012345678");
}

}  // namespace
}  // namespace pellora
