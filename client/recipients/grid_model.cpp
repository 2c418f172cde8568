/*
 * Stores each row as one byte string plus a vector of cumulative end offsets, one per cell up to
 * the last non-empty cell, so unwritten and trailing empty cells cost nothing. Text slices a cell
 * from the previous cell's end to its own end. SetText splices bytes and shifts the later offsets.
 * SetRowTexts and SetTexts rebuild a whole row through Packed. A per-cell colour map keyed by
 * (row, column) overrides a per-column colour that applies to data rows only. Count changes and
 * deletions keep that map in step with the rows and columns.
 */
#include "client/recipients/grid_model.h"

#include <algorithm>

namespace pellora {

void GridModel::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    // Existing rows keep their texts. The cell colours of dropped rows are erased, while column
    // colours stay.
    m_rows.resize(static_cast<std::size_t>(rows));
    for (auto it = m_cellBackground.begin(); it != m_cellBackground.end();) {
        it = it->first.first >= rows ? m_cellBackground.erase(it) : std::next(it);
    }
}

void GridModel::SetColumnCount(int columns) {
    columns = std::max(columns, 0);
    if (columns < m_nColumns) {
        // Shrinking cuts each row's bytes at the end of the last kept column. For example, with 2
        // columns and ends {3,5,9}, bytes become 5 long and ends become {3,5}. Rows with fewer
        // offsets already fit.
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
    // New columns get width 0, the default, and no column colour.
    m_widths.resize(static_cast<std::size_t>(columns), 0);
    m_columnBackground.resize(static_cast<std::size_t>(columns));
}

std::string_view GridModel::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return {};
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    // A column past the row's offsets was never written or was a trailing empty cell, so it reads
    // empty.
    if (static_cast<std::size_t>(column) >= r.ends.size()) return {};
    // With ends {3,5,9}, column 2 spans bytes 5 to 9, a length of 4.
    const std::uint32_t begin = column == 0 ? 0 : r.ends[column - 1];
    return std::string_view(r.bytes).substr(begin, r.ends[column] - begin);
}

void GridModel::SetText(int row, int column, std::string_view text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    const auto col = static_cast<std::size_t>(column);
    if (col >= r.ends.size()) {
        // Writing empty text to an unwritten cell changes nothing. Otherwise the offsets are
        // padded with the current end so the skipped cells read empty. For example, ends {3} and
        // column 2 become {3,3,3}.
        if (text.empty()) return;
        const std::uint32_t end = r.ends.empty() ? 0 : r.ends.back();
        r.ends.resize(col + 1, end);
    }
    const std::uint32_t begin = col == 0 ? 0 : r.ends[col - 1];
    const std::uint32_t oldEnd = r.ends[col];
    r.bytes.replace(begin, oldEnd - begin, text);
    // delta may be negative. It is added to this cell's offset and every later one. Replacing 2
    // bytes by 5 adds 3 to each.
    const auto delta = static_cast<std::int64_t>(text.size()) - (oldEnd - begin);
    for (std::size_t c = col; c < r.ends.size(); ++c) {
        r.ends[c] = static_cast<std::uint32_t>(r.ends[c] + delta);
    }
    // Trailing empty cells need no offsets.
    while (!r.ends.empty() &&
           (r.ends.size() == 1 ? r.ends[0] == 0 : r.ends.back() == r.ends[r.ends.size() - 2])) {
        r.ends.pop_back();
    }
    // A row left with no cells releases its memory.
    if (r.ends.empty()) {
        r.bytes.clear();
        r.bytes.shrink_to_fit();
        r.ends.shrink_to_fit();
    }
}

// For example, cells {"a","","bc",""} give count 3, bytes "abc" and ends {1,1,3}. Sizes are
// reserved first, so each row is allocated once.
GridModel::Row GridModel::Packed(std::span<const std::string_view> cells) {
    std::size_t count = cells.size();
    // Trailing empty cells need no offsets.
    while (count > 0 && cells[count - 1].empty()) --count;
    std::size_t bytes = 0;
    for (std::size_t c = 0; c < count; ++c) bytes += cells[c].size();
    Row packed;
    packed.bytes.reserve(bytes);
    packed.ends.reserve(count);
    for (std::size_t c = 0; c < count; ++c) {
        packed.bytes.append(cells[c]);
        packed.ends.push_back(static_cast<std::uint32_t>(packed.bytes.size()));
    }
    return packed;
}

void GridModel::SetRowTexts(int row, std::span<const std::string_view> texts) {
    if (row < 0 || row >= RowCount()) return;
    // Texts past the column count are dropped. The whole row is replaced, so its earlier cells
    // past the texts are gone.
    const std::size_t cells = std::min(texts.size(), static_cast<std::size_t>(m_nColumns));
    m_rows[static_cast<std::size_t>(row)] = Packed(texts.first(cells));
}

void GridModel::SetTexts(int row, int firstColumn, const std::string_view* texts, int count) {
    if (row < 0 || row >= RowCount() || firstColumn < 0 || count <= 0) return;
    if (firstColumn >= m_nColumns) return;
    // The sum is taken in 64 bits so a large count cannot overflow, then clipped to the column
    // count. Only end − firstColumn entries of texts are read.
    const int end = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(firstColumn) + count, m_nColumns));
    const Row& old = m_rows[static_cast<std::size_t>(row)];
    // The row as it will read: its own cells around the written ones.
    const int width = std::max(end, static_cast<int>(old.ends.size()));
    std::vector<std::string_view> cells;
    cells.reserve(static_cast<std::size_t>(width));
    for (int c = 0; c < width; ++c) {
        // The views from Text point into the old row. Packed copies them into a new Row before the
        // assignment replaces the old one.
        cells.push_back(c >= firstColumn && c < end ? texts[c - firstColumn] : Text(row, c));
    }
    m_rows[static_cast<std::size_t>(row)] = Packed(cells);
}

void GridModel::DeleteRows(int row, int count) {
    // count is clipped to the rows that exist. For example, DeleteRows(8,5) on 10 rows removes 2.
    // Colours in removed rows are dropped, and those below move up by count.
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
    // A negative width becomes 0, the default.
    m_widths[static_cast<std::size_t>(column)] = std::max(width, 0);
}

std::optional<GridColour> GridModel::Background(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return std::nullopt;
    const auto it = m_cellBackground.find({row, column});
    if (it != m_cellBackground.end()) return it->second;
    // The header row never takes a column colour, only one set on its own cell.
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

void GridModel::Clear() {
    // With no rows or columns left, every setter is ignored until the counts are set again.
    m_nColumns = 0;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_widths.clear();
    m_columnBackground.clear();
    m_cellBackground.clear();
}

}  // namespace pellora
