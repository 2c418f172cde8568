/*
 * Builds the recipient grid and the form's selection lists for each import layout, and marks which
 * grid column holds the receiver numbers. Begin runs BeginLists and then Shape. Both take their
 * column count from ListColumns, so list item n names grid column n, while item 0 is a prompt and
 * grid column 0 holds row numbers. MarkReceiverColumn gives the previous receiver column its
 * header back and retints the data columns. ChooseReceiverColumn only records the choice while the
 * grid shows a preview. Texts are converted to CP949 before they reach the grid or the lists.
 */
#include "client/recipients/grid_layout.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "client/recipients/import_texts.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

// Item 0 is the prompt and items 1..columns are the column names, so a list index equals its grid
// column index. For example, columns 3 gives 4 items. With columns 0 or less, only the prompt is
// added.
std::vector<std::string> ListItems(const char* prompt, int columns) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(columns) + 1);
    items.push_back(cp949::FromUtf8(prompt));
    for (int n = 1; n <= columns; ++n) items.push_back(GridLayout::ColumnName(n));
    return items;
}

// Columns the lists offer, and the grid has after its number column.
int ListColumns(ImportLayout layout, int sheetColumns) {
    // A negative Sheet count becomes 0. DelimitedText always offers kMaxFields columns, however
    // many fields a file has. The final return 0 is reached only for a value outside the
    // enumerators.
    switch (layout) {
        case ImportLayout::Sheet:
            return std::max(sheetColumns, 0);
        case ImportLayout::PlainText:
        case ImportLayout::TypedNumbers:
            return 1;
        case ImportLayout::DelimitedText:
            return GridLayout::kMaxFields;
        case ImportLayout::AddressBook:
            return 2;
    }
    return 0;
}

}  // namespace

std::string GridLayout::ColumnName(int n) {
    // 24 bytes hold the decimal form of any int, so snprintf never truncates. The CP949 form of
    // the suffix is then appended to the digits.
    char text[24];
    std::snprintf(text, sizeof text, "%d", n);
    return std::string(text) + cp949::FromUtf8(" 열");
}

std::string_view GridLayout::RowNumberText(int row, char (&buffer)[16]) {
    // to_chars writes no terminator, so the length comes from the returned end pointer. The view
    // points into the caller's buffer and is valid only while that buffer lives.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, row).ptr;
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

void GridLayout::WriteRowNumber(GridModel& grid, int row) {
    char text[16];
    // SetText copies the bytes into the row, so the local buffer may end when this call returns.
    grid.SetText(row, 0, RowNumberText(row, text));
}

void GridLayout::Begin(ImportTarget& target, ImportLayout layout, int rows, int sheetColumns,
                       RowNumbers numbers) {
    // Both parts clamp rows and derive the same column count, so the lists and the grid agree.
    BeginLists(target, layout, rows, sheetColumns);
    Shape(target.grid, layout, rows, sheetColumns, numbers);
}

void GridLayout::BeginLists(ImportTarget& target, ImportLayout layout, int rows, int sheetColumns) {
    // A negative count becomes 0, so the send range then reads "1" to "0".
    rows = std::max(rows, 0);
    const int listColumns = ListColumns(layout, sheetColumns);
    MainViewForm& form = target.form;
    form.m_comboReceiverCol.Refill(ListItems(import_texts::kReceiverPrompt, listColumns));
    const std::vector<std::string> columnItems =
        ListItems(import_texts::kColumnPrompt, listColumns);
    // The four column lists get one shared item vector, built once.
    for (int n = 1; n <= 4; ++n) form.CombineList(n).Refill(columnItems);
    form.m_strSendFrom = "1";
    form.m_strSendTo = std::to_string(rows);
}

void GridLayout::Shape(GridModel& grid, ImportLayout layout, int rows, int sheetColumns,
                       RowNumbers numbers) {
    rows = std::max(rows, 0);
    const int listColumns = ListColumns(layout, sheetColumns);
    // Clear drops the widths and colours of a previous import, so a width set for a one-column
    // layout does not carry over.
    grid.Clear();
    // One extra column is for the row numbers and one extra row is for the header. For example, a
    // Sheet with 5 used columns and 100 rows gives 6 columns and 101 rows.
    grid.SetColumnCount(listColumns + 1);
    grid.SetRowCount(rows + 1);
    grid.SetText(0, 0, cp949::FromUtf8(import_texts::kNumberHeader));
    switch (layout) {
        case ImportLayout::PlainText:
            grid.SetText(0, 1, cp949::FromUtf8(import_texts::kPlainColumnHeader));
            grid.SetColumnWidth(1, 100);
            break;
        case ImportLayout::TypedNumbers:
            grid.SetText(0, 1, cp949::FromUtf8(import_texts::kPhoneHeader));
            grid.SetColumnWidth(1, 100);
            break;
        // Sheet, DelimitedText and AddressBook head every column with ColumnName.
        default:
            for (int n = 1; n <= listColumns; ++n) grid.SetText(0, n, ColumnName(n));
            break;
    }
    // Only header cells (0,0) and (0,1) are coloured. With no list columns, cell (0,1) lies
    // outside the grid and SetBackground ignores it.
    grid.SetBackground(0, 0, kHeaderBackground);
    grid.SetBackground(0, 1, kHeaderBackground);
    // With Caller, column 0 stays empty until the import writes each row.
    if (numbers == RowNumbers::Write) {
        for (int row = 1; row <= rows; ++row) WriteRowNumber(grid, row);
    }
}

void GridLayout::MarkReceiverColumn(GridModel& grid, int& receiverCol, int index) {
    // receiverCol is read as the previous choice and then overwritten. A previous column outside
    // the grid keeps whatever header it has. Index 0 (the prompt) or an index past the grid stores
    // the index but tints nothing. For example, with receiverCol 2 and index 3, column 2's header
    // reverts to its column name, and column 3 is tinted and relabelled.
    const int columns = grid.ColumnCount();
    if (receiverCol > 0 && receiverCol < columns)
        grid.SetText(0, receiverCol, ColumnName(receiverCol));
    receiverCol = index;
    // Column 0 is skipped, so row numbers keep their colour. Column backgrounds reach data rows
    // only, so headers are unaffected.
    for (int c = 1; c < columns; ++c) grid.SetColumnBackground(c, kDataBackground);
    if (index > 0 && index < columns) {
        grid.SetColumnBackground(index, kReceiverBackground);
        grid.SetText(0, index, cp949::FromUtf8(import_texts::kReceiverHeader));
    }
}

void GridLayout::ChooseReceiverColumn(GridModel& grid, int& receiverCol, int index,
                                      bool gridShowsPreview) {
    // A preview only records the index. The grid keeps its headers, so a later MarkReceiverColumn
    // restores the header of the column recorded here.
    if (gridShowsPreview) {
        receiverCol = index;
        return;
    }
    MarkReceiverColumn(grid, receiverCol, index);
}

}  // namespace pellora
