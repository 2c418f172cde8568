/*
 * Collects the cells of every sheet into one deque per sheet while a reader walks the workbook,
 * and moves them into the model's sheets when Store is called. AddSheet keeps m_cells and
 * model.sheets in step, so a single sheet index serves both. Take counts cells against
 * model.maxCells and Add places them, and each throws TooManyCells past its bound.
 */
#include "platform/workbook/cell_collector.h"

#include "platform/cp949.h"
#include "platform/trace.h"

namespace pellora::workbook {

std::size_t CellCollector::AddSheet(std::string_view utf8Name) {
    m_model.sheets.emplace_back();
    m_model.sheets.back().name = cp949::FromUtf8(utf8Name);
    m_cells.emplace_back();
    return m_cells.size() - 1;
}

void CellCollector::Take(std::int64_t n) {
    // Written as n > maxCells - m_count so that the sum cannot overflow: with maxCells 100 and 95
    // already taken, Take(6) throws.
    if (n < 0 || n > m_model.maxCells - m_count) throw TooManyCells{};
    m_count += n;
}

std::uint32_t CellCollector::AddText(std::string_view utf8) {
    if (m_model.texts.size() >= 0xFFFF'FFFFu) throw TooManyCells{};
    m_model.texts.push_back(cp949::FromUtf8(utf8));
    return static_cast<std::uint32_t>(m_model.texts.size() - 1);
}

void CellCollector::Add(std::size_t sheet, std::int64_t row, std::int64_t col, CellKind kind,
                        double number, std::uint32_t text, std::uint32_t xf) {
    // Negative places are dropped without a throw.
    if (row < 0 || col < 0) return;
    if (col > kMaxRawColumn || row > kMaxRawRow) throw TooManyCells{};
    RawCell cell{};
    cell.row = static_cast<std::int32_t>(row);
    cell.col = static_cast<std::int32_t>(col);
    cell.kind = kind;
    cell.xf = xf;
    cell.text = text;
    cell.number = number;
    m_cells[sheet].push_back(cell);
}

void CellCollector::Refuse(std::size_t sheet, const std::string& reason) {
    RawSheet& s = m_model.sheets[sheet];
    // Only the first reason is kept and traced, and the sheet's cells are released.
    if (s.unreadable) return;
    s.unreadable = true;
    s.refusal = reason;
    trace::Write(trace::kImport,
                 "sheet " + std::to_string(sheet + 1) + " cannot be read: " + reason);
    std::deque<RawCell>().swap(m_cells[sheet]);
}

void CellCollector::Store() {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        std::deque<RawCell>& cells = m_cells[i];
        std::vector<RawCell>& target = m_model.sheets[i].cells;
        target.reserve(target.size() + cells.size());
        // Popping each cell as it is copied frees deque blocks early, so the cells are never held
        // twice in full.
        while (!cells.empty()) {
            target.push_back(cells.front());
            cells.pop_front();
        }
        std::deque<RawCell>().swap(cells);
    }
}

}  // namespace pellora::workbook
