#include "platform/workbook/cell_table.h"

#include <utility>

namespace pellora::workbook {

namespace {
const std::string kEmpty;
}

CellTable::CellTable(long rows, long cols) {
    if (rows <= 0 || cols <= 0) return;
    m_rows = rows;
    m_cols = cols;
    m_index.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0);
}

const std::string& CellTable::At(long row, long col) const {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return kEmpty;
    const std::uint32_t i = m_index[static_cast<std::size_t>(row - 1) * m_cols + (col - 1)];
    if (i == 0) return kEmpty;
    if ((i & kShared) != 0) return m_shared[i & ~kShared];
    return m_texts[i - 1];
}

void CellTable::Set(long row, long col, std::string text) {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return;
    std::uint32_t& slot = m_index[static_cast<std::size_t>(row - 1) * m_cols + (col - 1)];
    if ((slot & kShared) != 0) slot = 0;  // the shared text stays as other cells read it
    if (text.empty()) {
        if (slot != 0) m_texts[slot - 1].clear();
        return;
    }
    if (slot != 0) {
        m_texts[slot - 1] = std::move(text);
        return;
    }
    m_texts.push_back(std::move(text));
    slot = static_cast<std::uint32_t>(m_texts.size());
}

void CellTable::Reserve(long count) {
    if (count > 0) m_texts.reserve(static_cast<std::size_t>(count));
}

void CellTable::AdoptShared(std::vector<std::string> texts) {
    if (texts.size() >= kShared) texts.resize(kShared - 1);
    m_shared = std::move(texts);
}

void CellTable::SetShared(long row, long col, std::uint32_t index) {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return;
    std::uint32_t& slot = m_index[static_cast<std::size_t>(row - 1) * m_cols + (col - 1)];
    if (index >= m_shared.size() || m_shared[index].empty()) {
        if (slot != 0 && (slot & kShared) == 0) m_texts[slot - 1].clear();
        slot = 0;
        return;
    }
    if (slot != 0 && (slot & kShared) == 0) m_texts[slot - 1].clear();
    slot = kShared | index;
}

void CellTable::Clear() {
    m_rows = 0;
    m_cols = 0;
    std::vector<std::uint32_t>().swap(m_index);
    std::vector<std::string>().swap(m_texts);
    std::vector<std::string>().swap(m_shared);
}

}  // namespace pellora::workbook
