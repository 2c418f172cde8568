/*
 * Stores the texts of a sheet's cells behind one 32-bit slot per cell, in row-major order. A slot
 * holds 0 for an empty cell, kShared or kCellTexts plus a position for a text in an adopted
 * vector, or 1 plus a position in the table's own m_texts. At decodes the slot, Set writes the
 * table's own texts, and SetShared and SetCellText point a slot at adopted ones.
 */
#include "platform/workbook/cell_table.h"

#include <utility>

namespace pellora::workbook {

namespace {
const std::string kEmpty;
}

CellTable::CellTable(long rows, long cols) {
    // A non-positive size leaves the table 0 x 0.
    if (rows <= 0 || cols <= 0) return;
    m_rows = rows;
    m_cols = cols;
    m_index.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0);
}

std::uint32_t* CellTable::Slot(long row, long col) {
    // Slots run row-major from (1, 1): with 3 columns, cell (2, 1) is slot 3.
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return nullptr;
    return &m_index[static_cast<std::size_t>(row - 1) * m_cols + (col - 1)];
}

const std::string& CellTable::At(long row, long col) const {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return kEmpty;
    const std::uint32_t i = m_index[static_cast<std::size_t>(row - 1) * m_cols + (col - 1)];
    if (i == 0) return kEmpty;
    if ((i & kShared) != 0) return m_shared[i & ~kShared];
    if ((i & kCellTexts) != 0) return m_cellTexts[i & ~kCellTexts];
    return m_texts[i - 1];
}

void CellTable::Set(long row, long col, std::string text) {
    std::uint32_t* slot = Slot(row, col);
    if (slot == nullptr) return;
    if ((*slot & kAdopted) != 0) *slot = 0;  // the adopted text stays as other cells read it
    if (text.empty()) {
        // Clearing keeps the slot, which then reads the emptied string as empty text.
        if (*slot != 0) m_texts[*slot - 1].clear();
        return;
    }
    if (*slot != 0) {
        m_texts[*slot - 1] = std::move(text);
        return;
    }
    m_texts.push_back(std::move(text));
    *slot = static_cast<std::uint32_t>(m_texts.size());
}

void CellTable::Reserve(long count) {
    if (count > 0) m_texts.reserve(static_cast<std::size_t>(count));
}

std::vector<std::string> CellTable::Bounded(std::vector<std::string> texts) {
    // Keeps every position below kCellTexts, so a position never reaches the tag bits it is or-ed
    // with.
    if (texts.size() >= kCellTexts) texts.resize(kCellTexts - 1);
    return texts;
}

void CellTable::AdoptShared(std::vector<std::string> texts) {
    m_shared = Bounded(std::move(texts));
}

void CellTable::AdoptCellTexts(std::vector<std::string> texts) {
    m_cellTexts = Bounded(std::move(texts));
}

void CellTable::PointAt(long row, long col, std::uint32_t tag, std::uint32_t index) {
    std::uint32_t* slot = Slot(row, col);
    if (slot == nullptr) return;
    // An own text the slot held is cleared and stays unused in m_texts.
    if (*slot != 0 && (*slot & kAdopted) == 0) m_texts[*slot - 1].clear();
    const std::vector<std::string>& store = tag == kShared ? m_shared : m_cellTexts;
    *slot = index < store.size() && !store[index].empty() ? tag | index : 0;
}

void CellTable::SetShared(long row, long col, std::uint32_t index) {
    PointAt(row, col, kShared, index);
}

void CellTable::SetCellText(long row, long col, std::uint32_t index) {
    PointAt(row, col, kCellTexts, index);
}

void CellTable::Clear() {
    m_rows = 0;
    m_cols = 0;
    // Swapping with empty vectors releases their memory, which clear alone would keep.
    std::vector<std::uint32_t>().swap(m_index);
    std::vector<std::string>().swap(m_texts);
    std::vector<std::string>().swap(m_shared);
    std::vector<std::string>().swap(m_cellTexts);
}

}  // namespace pellora::workbook
