#pragma once
// Gathers the cells of a workbook's sheets while a reader walks its parts, within the cell
// bound, and hands them to the model.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// Thrown when the workbook holds more cells than its bound, or a cell past the last column.
struct TooManyCells {};

/// The cells of every sheet, collected in blocks and counted against model.maxCells.
class CellCollector {
  public:
    /// Collects for model, whose sheets are added through AddSheet.
    explicit CellCollector(WorkbookModel& model) : m_model(model) {}

    /// The model collected for.
    WorkbookModel& Model() { return m_model; }

    /// Adds a sheet (name in UTF-8) and returns its index.
    std::size_t AddSheet(std::string_view utf8Name);

    /// Counts n more cells; throws TooManyCells past the bound.
    void Take(std::int64_t n);

    /// Adds a text (UTF-8) to the model's cell texts and returns its index.
    std::uint32_t AddText(std::string_view utf8);

    /// Adds a cell (0-based row and column) already counted by Take; throws TooManyCells for a
    /// place past the last row or column a cell can hold.
    void Add(std::size_t sheet, std::int64_t row, std::int64_t col, CellKind kind, double number,
             std::uint32_t text, std::uint32_t xf);

    /// Marks a sheet as one that cannot be read, for the given reason.
    void Refuse(std::size_t sheet, const std::string& reason);

    /// Hands the cells to the model's sheets, releasing them block by block as they are copied.
    void Store();

  private:
    WorkbookModel& m_model;
    std::vector<std::deque<RawCell>> m_cells;
    std::int64_t m_count = 0;
};

}  // namespace pellora::workbook
