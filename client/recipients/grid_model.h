#pragma once
// The recipient grid's content: a header row and data rows of CP949 texts, kept compactly so
// that a grid of 100,000 rows costs one small record per row, not one object per cell.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellora {

/// A colour as red, green and blue.
struct GridColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const GridColour&, const GridColour&) = default;
};

/// Background of the header cells the view marks.
inline constexpr GridColour kHeaderBackground{236, 233, 216};

/// Rows and columns of texts. Row 0 is the fixed header row; rows 1 and up are data rows. Cells
/// not written read as empty text.
class GridModel {
  public:
    /// Number of rows, the header row included.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    /// Number of columns.
    int ColumnCount() const { return m_nColumns; }
    /// Sets the number of rows (at least 0); new rows are empty, rows past the count go.
    void SetRowCount(int rows);
    /// Sets the number of columns; texts, widths and colours of dropped columns go.
    void SetColumnCount(int columns);

    /// The text of a cell; empty outside the grid.
    std::string_view Text(int row, int column) const;
    /// Writes the text of a cell; ignored outside the grid.
    void SetText(int row, int column, std::string_view text);
    /// Writes the texts of a whole row, from column 0 (texts past the last column are ignored;
    /// the row's other cells read as empty), holding no more than their bytes. Ignored outside
    /// the grid.
    void SetRowTexts(int row, std::span<const std::string_view> texts);
    /// Writes count texts into the cells of row from firstColumn on, as SetText of each does,
    /// making room for all of them at once.
    void SetTexts(int row, int firstColumn, const std::string_view* texts, int count);

    /// Removes one row; the rows below move up. Ignored outside the grid.
    void DeleteRow(int row) { DeleteRows(row, 1); }
    /// Removes count rows from row on (as many as exist); the rows below move up.
    void DeleteRows(int row, int count);

    /// Width of a column in pixels (0 = the grid's default).
    int ColumnWidth(int column) const;
    /// Sets a column's width in pixels.
    void SetColumnWidth(int column, int width);

    /// Background of a cell, when one was set.
    std::optional<GridColour> Background(int row, int column) const;
    /// Sets the background of one cell (the header row or a single data cell).
    void SetBackground(int row, int column, GridColour colour);
    /// Sets the background of every data row of a column (the cells of later rows included).
    void SetColumnBackground(int column, GridColour colour);

    /// Empties the grid: no rows, no columns, no widths, no colours.
    void Clear();

  private:
    // One row: the texts of its cells back to back and the end offset of each written cell.
    struct Row {
        std::string bytes;
        std::vector<std::uint32_t> ends;
    };

    // A row of cells from column 0, holding no more than their bytes.
    static Row Packed(std::span<const std::string_view> cells);

    int m_nColumns = 0;
    std::vector<Row> m_rows;
    std::vector<int> m_widths;
    std::vector<std::optional<GridColour>> m_columnBackground;
    std::map<std::pair<int, int>, GridColour> m_cellBackground;
};

}  // namespace pellora
