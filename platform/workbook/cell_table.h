#pragma once
// A rectangular table of cell texts: the used range of one sheet.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pellora::workbook {

/// Rows x columns of CP949 texts, addressed from (1, 1); empty cells cost four bytes each.
class CellTable {
  public:
    /// An empty table (0 x 0).
    CellTable() = default;

    /// A table of the given size whose cells are all empty.
    CellTable(long rows, long cols);

    /// Number of rows.
    long Rows() const { return rows_; }

    /// Number of columns.
    long Cols() const { return cols_; }

    /// True when the table has no cells.
    bool Empty() const { return rows_ == 0 || cols_ == 0; }

    /// Text of cell (row, col), both from 1; empty text outside the table.
    const std::string& At(long row, long col) const;

    /// Sets the text of cell (row, col), both from 1; ignored outside the table.
    void Set(long row, long col, std::string text);

    /// Makes room for count non-empty cells.
    void Reserve(long count);

    /// Makes the table 0 x 0.
    void Clear();

  private:
    long rows_ = 0;
    long cols_ = 0;
    std::vector<std::uint32_t> index_;  // per cell: 0 = empty, else 1 + position in texts_
    std::vector<std::string> texts_;
};

}  // namespace pellora::workbook
