#pragma once
// The grid layouts the recipient imports make and the marking of the receiver column.

#include <string>

#include "client/recipients/grid_model.h"
#include "client/recipients/import_target.h"

namespace pellora {

/// The five shapes an import gives the grid.
enum class ImportLayout {
    Sheet,          ///< an Excel sheet: the used columns
    PlainText,      ///< text files without a delimiter: one column
    DelimitedText,  ///< text files with a delimiter: up to ten field columns
    TypedNumbers,   ///< numbers typed into the pop-up: one column
    AddressBook     ///< the address book's hand-over: name and phone number
};

/// Background of the receiver column's data cells.
inline constexpr GridColour kReceiverBackground{234, 234, 243};
/// Background of the other data cells once a receiver column is chosen.
inline constexpr GridColour kDataBackground{255, 255, 255};

/// Builds the imports' grid layouts.
class GridLayout {
  public:
    /// Field columns a delimited text fills at most.
    static constexpr int kMaxFields = 10;

    /// Who writes the row numbers of column 0.
    enum class RowNumbers {
        Write,  ///< Begin writes them
        Caller  ///< the import writes each row whole, its number included (RowNumberText)
    };

    /// Starts an import of rows data rows: refills the receiver list and the four column lists
    /// (first items selected), sets the send range "1" to rows, and gives the grid its rows,
    /// columns, header texts and colours, column widths and (unless numbers says the caller
    /// does) the row numbers in column 0. sheetColumns is the used column count of a Sheet
    /// layout.
    static void Begin(ImportTarget& target, ImportLayout layout, int rows, int sheetColumns = 0,
                      RowNumbers numbers = RowNumbers::Write);

    /// The form's part of Begin: the receiver list, the four column lists and the send range.
    static void BeginLists(ImportTarget& target, ImportLayout layout, int rows,
                           int sheetColumns = 0);

    /// The grid's part of Begin, on any grid (one filled away from the window, say): rows,
    /// columns, header texts and colours, column widths and the row numbers unless the caller
    /// writes them.
    static void Shape(GridModel& grid, ImportLayout layout, int rows, int sheetColumns = 0,
                      RowNumbers numbers = RowNumbers::Write);

    /// Marks the grid column index (the receiver list's selected index) as the receiver column:
    /// the previous one gets its "%d 열" header back, every data cell turns white, and the new
    /// column's data cells are tinted and its header reads "수신번호". receiverCol is the
    /// view's m_nReceiverCol; columns the grid lacks are left alone.
    static void MarkReceiverColumn(GridModel& grid, int& receiverCol, int index);

    /// The receiver list's choice of index: receiverCol becomes index; the grid is marked as
    /// MarkReceiverColumn does when it holds recipients, and left as it is when it shows a
    /// preview, whose columns are the messages', not the recipients'.
    static void ChooseReceiverColumn(GridModel& grid, int& receiverCol, int index,
                                     bool gridShowsPreview);

    /// "%d 열" of n, as CP949.
    static std::string ColumnName(int n);

    /// Writes the row number "%d" of row into column 0.
    static void WriteRowNumber(GridModel& grid, int row);

    /// The row number "%d" of row, written into buffer.
    static std::string_view RowNumberText(int row, char (&buffer)[16]);
};

}  // namespace pellora
