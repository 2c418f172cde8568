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

    /// Makes room for count non-empty cells set through Set.
    void Reserve(long count);

    /// Takes texts over as the table's shared texts: a cell set through SetShared reads one of
    /// them, so that a text used by many cells is held once.
    void AdoptShared(std::vector<std::string> texts);

    /// Makes cell (row, col), both from 1, read shared text index (empty when there is none);
    /// ignored outside the table.
    void SetShared(long row, long col, std::uint32_t index);

    /// Makes the table 0 x 0.
    void Clear();

  private:
    long rows_ = 0;
    long cols_ = 0;
    // Per cell: 0 = empty, kShared | position in shared_, else 1 + position in texts_.
    static constexpr std::uint32_t kShared = 0x8000'0000u;

    std::vector<std::uint32_t> index_;
    std::vector<std::string> texts_;
    std::vector<std::string> shared_;
};

}  // namespace pellora::workbook
