/*
 * Turns collected cells into the texts a caller sees and serves them through LoadedWorkbook.
 * CellText picks a cell's text by its kind, and for numbers by the per-format flags the readers
 * collected. UsedRange lays one sheet's cells into a CellTable and moves the model's text tables
 * into it instead of copying them. Because that move empties the model, m_handedOver records it,
 * and the file at m_path is read again before a further range is served.
 */
#include "platform/workbook/workbook_model.h"

#include <algorithm>
#include <utility>

#include "platform/trace.h"

namespace pellora::workbook {

std::string CellText(const WorkbookModel& model, const RawCell& cell, BoolStyle bools) {
    switch (cell.kind) {
        case CellKind::Number:
            // The boolean flag is checked before the date flag. An xf past either flag table
            // counts as a plain number.
            if (cell.xf < model.boolFormats.size() && model.boolFormats[cell.xf]) {
                return BoolText(cell.number != 0, bools);
            }
            if (cell.xf < model.dateFormats.size() && model.dateFormats[cell.xf]) {
                // An empty date text, from a serial that gives no date, falls back to the plain
                // number.
                std::string date = SerialDateText(cell.number, model.date1904);
                if (!date.empty()) return date;
            }
            return NumberText(cell.number);
        case CellKind::Bool:
            return BoolText(cell.number != 0, bools);
        case CellKind::Text:
            // An index past the table gives empty text rather than a failure.
            return cell.text < model.texts.size() ? model.texts[cell.text] : std::string();
        case CellKind::SharedText:
            return cell.text < model.sharedTexts.size() ? model.sharedTexts[cell.text]
                                                        : std::string();
        case CellKind::Blank:
            break;
    }
    return {};
}

LoadedWorkbook::LoadedWorkbook(WorkbookModel model, std::string path)
    : m_model(std::move(model)), m_path(std::move(path)) {}

int LoadedWorkbook::SheetCount() const { return static_cast<int>(m_model.sheets.size()); }

std::string LoadedWorkbook::SheetName(int n) const {
    if (n < 1 || n > SheetCount()) return {};
    return m_model.sheets[n - 1].name;
}

bool LoadedWorkbook::UsedRange(int n, BoolStyle bools, CellTable& table) {
    // Cleared first, so every false return leaves an empty table.
    table.Clear();
    if (n < 1 || n > SheetCount()) return false;
    // An earlier call moved the texts out and dropped every sheet's cells, so the file is read
    // again with the same limit. A different sheet count means the file no longer matches, and the
    // range is refused.
    if (m_handedOver) {
        WorkbookModel fresh;
        fresh.maxCells = m_model.maxCells;
        if (LoadWorkbookModel(m_path, fresh) != OpenError::None ||
            fresh.sheets.size() != m_model.sheets.size()) {
            return false;
        }
        m_model = std::move(fresh);
        m_handedOver = false;
    }
    const RawSheet& sheet = m_model.sheets[n - 1];
    // Refused before any hand-over, so the model stays whole for the other sheets.
    if (sheet.unreadable) {
        trace::Write(trace::kImport, "sheet " + std::to_string(n) + " refused: " +
                                         (sheet.refusal.empty() ? "not read" : sheet.refusal));
        return false;
    }
    const std::vector<RawCell>& cells = sheet.cells;
    // An empty sheet gives the 0 x 0 table and hands nothing over.
    if (cells.empty()) return true;
    std::int32_t top = cells[0].row, bottom = top, left = cells[0].col, right = left;
    for (const RawCell& c : cells) {
        top = std::min(top, c.row);
        bottom = std::max(bottom, c.row);
        left = std::min(left, c.col);
        right = std::max(right, c.col);
    }
    // Computed in long so that a span across the full int32 row range cannot overflow. Cells at
    // (2, 3) and (5, 4) give 4 rows and 2 columns, and (2, 3) lands at table cell (1, 1).
    const long rows = static_cast<long>(bottom) - top + 1;
    const long cols = static_cast<long>(right) - left + 1;
    const long limit = m_model.maxCells;
    // Each side is checked before the product, so the product is only formed from sides no larger
    // than the limit.
    if (rows > limit || cols > limit || rows * cols > limit) return false;
    table = CellTable(rows, cols);
    // Only cells that are not text need a text of their own in the table, formed by CellText; text
    // cells refer to the adopted tables.
    long ownTexts = 0;
    for (const RawCell& c : cells) {
        ownTexts += c.kind == CellKind::SharedText || c.kind == CellKind::Text ? 0 : 1;
    }
    table.Reserve(ownTexts);
    // Set before the move, because from here on the model's texts are gone.
    m_handedOver = true;
    // The texts go to the table as they are: their cells refer to them there.
    table.AdoptShared(std::move(m_model.sharedTexts));
    table.AdoptCellTexts(std::move(m_model.texts));
    for (const RawCell& c : cells) {
        const long row = c.row - top + 1;
        const long col = c.col - left + 1;
        if (c.kind == CellKind::SharedText) {
            table.SetShared(row, col, c.text);
        } else if (c.kind == CellKind::Text) {
            table.SetCellText(row, col, c.text);
        } else {
            table.Set(row, col, CellText(m_model, c, bools));
        }
    }
    // The table holds the texts now: only the names stay.
    for (RawSheet& s : m_model.sheets) std::vector<RawCell>().swap(s.cells);
    // Swapping with empty vectors frees the memory, which clear() would keep. The text tables are
    // model-wide, so every sheet's texts went into this one table.
    std::vector<std::string>().swap(m_model.texts);
    std::vector<std::string>().swap(m_model.sharedTexts);
    return true;
}

}  // namespace pellora::workbook
