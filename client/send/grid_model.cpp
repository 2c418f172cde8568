/*
 * Stores the grid's texts row by row: one byte string per row, plus the end offset of each cell,
 * so a cell is the slice between the previous end and its own. A row keeps offsets only up to its
 * last non-empty cell, and cells past that read as empty. Widths and column backgrounds are
 * vectors sized by SetColumnCount. Cell backgrounds live in a map keyed by (row, column), which
 * SetRowCount, SetColumnCount and DeleteRows keep in step. Every accessor ignores out-of-range
 * indexes.
 */
#include "client/send/grid_model.h"

#include <algorithm>

namespace pellora {

// Shrinking drops the cell colours of removed rows, and growing adds rows with no cells.
void GridModel::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    m_rows.resize(static_cast<std::size_t>(rows));
    for (auto it = m_cellBackground.begin(); it != m_cellBackground.end();) {
        it = it->first.first >= rows ? m_cellBackground.erase(it) : std::next(it);
    }
}

void GridModel::SetColumnCount(int columns) {
    columns = std::max(columns, 0);
    // Each longer row is cut at the end of the last kept column. For example, ends {3,3,8} cut to
    // 2 columns leave 3 bytes and ends {3,3}.
    if (columns < m_nColumns) {
        for (Row& row : m_rows) {
            if (row.ends.size() > static_cast<std::size_t>(columns)) {
                row.bytes.resize(columns == 0 ? 0 : row.ends[columns - 1]);
                row.ends.resize(static_cast<std::size_t>(columns));
            }
        }
        for (auto it = m_cellBackground.begin(); it != m_cellBackground.end();) {
            it = it->first.second >= columns ? m_cellBackground.erase(it) : std::next(it);
        }
    }
    m_nColumns = columns;
    // New columns start with width 0.
    m_widths.resize(static_cast<std::size_t>(columns), 0);
    m_columnBackground.resize(static_cast<std::size_t>(columns));
}

// Example: bytes "abcde" with ends {2,5} give "ab" for column 0, "cde" for column 1 and empty text
// for column 2.
std::string_view GridModel::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return {};
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= r.ends.size()) return {};
    const std::uint32_t begin = column == 0 ? 0 : r.ends[column - 1];
    return std::string_view(r.bytes).substr(begin, r.ends[column] - begin);
}

// A cell past the row's offsets first gets offsets equal to the current end, which makes empty
// cells; empty text there does nothing. The bytes are then spliced and each following end shifts
// by delta. Example: ends {2,5}, setting column 0 to "x" gives delta -1 and ends {1,4}.
void GridModel::SetText(int row, int column, std::string_view text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    const auto col = static_cast<std::size_t>(column);
    if (col >= r.ends.size()) {
        if (text.empty()) return;
        const std::uint32_t end = r.ends.empty() ? 0 : r.ends.back();
        r.ends.resize(col + 1, end);
    }
    const std::uint32_t begin = col == 0 ? 0 : r.ends[col - 1];
    const std::uint32_t oldEnd = r.ends[col];
    r.bytes.replace(begin, oldEnd - begin, text);
    const auto delta = static_cast<std::int64_t>(text.size()) - (oldEnd - begin);
    for (std::size_t c = col; c < r.ends.size(); ++c) {
        r.ends[c] = static_cast<std::uint32_t>(r.ends[c] + delta);
    }
    // Trailing empty cells need no offsets.
    while (!r.ends.empty() &&
           (r.ends.size() == 1 ? r.ends[0] == 0 : r.ends.back() == r.ends[r.ends.size() - 2])) {
        r.ends.pop_back();
    }
    // A row left with no cells gives back its memory.
    if (r.ends.empty()) {
        r.bytes.clear();
        r.bytes.shrink_to_fit();
        r.ends.shrink_to_fit();
    }
}

// Builds the whole row in one pass instead of splicing cell by cell. Texts past the column count
// are ignored, and the row's previous cells are replaced even where texts is shorter.
void GridModel::SetRowTexts(int row, std::span<const std::string_view> texts) {
    if (row < 0 || row >= RowCount()) return;
    std::size_t cells = std::min(texts.size(), static_cast<std::size_t>(m_nColumns));
    // Trailing empty cells need no offsets.
    while (cells > 0 && texts[cells - 1].empty()) --cells;
    std::size_t bytes = 0;
    for (std::size_t c = 0; c < cells; ++c) bytes += texts[c].size();
    Row fresh;
    fresh.bytes.reserve(bytes);
    fresh.ends.reserve(cells);
    for (std::size_t c = 0; c < cells; ++c) {
        fresh.bytes.append(texts[c]);
        fresh.ends.push_back(static_cast<std::uint32_t>(fresh.bytes.size()));
    }
    m_rows[static_cast<std::size_t>(row)] = std::move(fresh);
}

// Reserves room once and then sets each cell through SetText. Texts past the column count are
// therefore ignored there, and empty texts clear existing cells.
void GridModel::SetTexts(int row, int firstColumn, const std::string_view* texts, int count) {
    if (row < 0 || row >= RowCount() || firstColumn < 0 || count <= 0) return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    // Room for the cells up to the last text that is not empty (trailing empty cells take none).
    int used = count;
    while (used > 0 && texts[used - 1].empty()) --used;
    std::size_t bytes = r.bytes.size();
    for (int i = 0; i < used; ++i) bytes += texts[i].size();
    r.bytes.reserve(bytes);
    const auto columns = static_cast<std::size_t>(std::min(firstColumn + used, m_nColumns));
    if (columns > r.ends.size()) r.ends.reserve(columns);
    for (int i = 0; i < count; ++i) SetText(row, firstColumn + i, texts[i]);
}

// The count is clipped to the rows available. Colours of deleted rows are dropped and those below
// move up by count; for example, deleting rows 2–4 moves a colour at row 6 to row 3.
void GridModel::DeleteRows(int row, int count) {
    if (row < 0 || row >= RowCount() || count <= 0) return;
    count = std::min(count, RowCount() - row);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    std::map<std::pair<int, int>, GridColour> moved;
    for (const auto& [cell, colour] : m_cellBackground) {
        if (cell.first >= row && cell.first < row + count) continue;
        moved[{cell.first >= row + count ? cell.first - count : cell.first, cell.second}] = colour;
    }
    m_cellBackground = std::move(moved);
}

int GridModel::ColumnWidth(int column) const {
    if (column < 0 || column >= m_nColumns) return 0;
    return m_widths[static_cast<std::size_t>(column)];
}

void GridModel::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= m_nColumns) return;
    m_widths[static_cast<std::size_t>(column)] = std::max(width, 0);
}

std::optional<GridColour> GridModel::Background(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return std::nullopt;
    const auto it = m_cellBackground.find({row, column});
    if (it != m_cellBackground.end()) return it->second;
    // Row 0 shows only its own cell colour, never the column's.
    if (row == 0) return std::nullopt;
    return m_columnBackground[static_cast<std::size_t>(column)];
}

void GridModel::SetBackground(int row, int column, GridColour colour) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return;
    m_cellBackground[{row, column}] = colour;
}

void GridModel::SetColumnBackground(int column, GridColour colour) {
    if (column < 0 || column >= m_nColumns) return;
    m_columnBackground[static_cast<std::size_t>(column)] = colour;
}

// Releases the row storage as well as emptying it.
void GridModel::Clear() {
    m_nColumns = 0;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_widths.clear();
    m_columnBackground.clear();
    m_cellBackground.clear();
}

}  // namespace pellora
