/*
 * Keeps each cell liborcus hands over as a KeptCell, in arrival order. Text from set_auto goes
 * into the sheet's own m_texts, and the cell holds its index there. Shared strings keep the
 * library's index. Numbers, bools and dates go in number, and formats are dropped.
 */
#include "kept_sheet.h"

namespace pellora::bench {

namespace ss = orcus::spreadsheet;

void KeptSheet::set_auto(ss::row_t row, ss::col_t col, std::string_view s) {
    // After the emplace the new text's index is size − 1, so the first own text gets 0.
    m_texts.emplace_back(s);
    m_cells.push_back(
        {row, col, KeptCell::Kind::Text, static_cast<std::uint32_t>(m_texts.size() - 1), 0});
}

void KeptSheet::set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) {
    m_cells.push_back({row, col, KeptCell::Kind::Shared, sindex, 0});
}

void KeptSheet::set_value(ss::row_t row, ss::col_t col, double value) {
    m_cells.push_back({row, col, KeptCell::Kind::Number, 0, value});
}

void KeptSheet::set_bool(ss::row_t row, ss::col_t col, bool value) {
    m_cells.push_back({row, col, KeptCell::Kind::Bool, 0, value ? 1.0 : 0.0});
}

void KeptSheet::set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour,
                              int minute, double second) {
    // Kept as one number: the fields in decimal places, enough to tell dates apart.
    const double stamp =
        ((((year * 100.0 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
    m_cells.push_back({row, col, KeptCell::Kind::Date, 0, stamp});
}

void KeptSheet::fill_down_cells(ss::row_t src_row, ss::col_t src_col, ss::row_t range_size) {
    // Scans backwards so the latest cell at the source place is copied into rows src_row+1 to
    // src_row+range_size. If no cell is at that place, nothing is added.
    for (std::size_t i = m_cells.size(); i-- > 0;) {
        if (m_cells[i].row != src_row || m_cells[i].col != src_col) continue;
        const KeptCell source = m_cells[i];
        for (ss::row_t r = 1; r <= range_size; ++r) {
            KeptCell copy = source;
            copy.row = src_row + r;
            m_cells.push_back(copy);
        }
        return;
    }
}

// A fixed size of 1,048,576 rows by 16,384 columns, whatever was kept.
ss::range_size_t KeptSheet::get_sheet_size() const { return {1'048'576, 16'384}; }

}  // namespace pellora::bench
