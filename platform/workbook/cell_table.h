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
    long Rows() const { return m_rows; }

    /// Number of columns.
    long Cols() const { return m_cols; }

    /// True when the table has no cells.
    bool Empty() const { return m_rows == 0 || m_cols == 0; }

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

    /// Takes texts over as the table's cell texts, as a reader collected them: a cell set
    /// through SetCellText reads one of them where it is, so that no text is copied.
    void AdoptCellTexts(std::vector<std::string> texts);

    /// Makes cell (row, col), both from 1, read cell text index (empty when there is none);
    /// ignored outside the table.
    void SetCellText(long row, long col, std::uint32_t index);

    /// Makes the table 0 x 0.
    void Clear();

  private:
    long m_rows = 0;
    long m_cols = 0;
    // Per cell: 0 = empty, kShared | position in m_shared, kCellTexts | position in
    // m_cellTexts, else 1 + position in m_texts.
    static constexpr std::uint32_t kShared = 0x8000'0000u;
    static constexpr std::uint32_t kCellTexts = 0x4000'0000u;
    static constexpr std::uint32_t kAdopted = kShared | kCellTexts;

    // The slot of cell (row, col), or null outside the table.
    std::uint32_t* Slot(long row, long col);
    // Points slot at text index of an adopted store (tag kShared or kCellTexts).
    void PointAt(long row, long col, std::uint32_t tag, std::uint32_t index);
    static std::vector<std::string> Bounded(std::vector<std::string> texts);

    std::vector<std::uint32_t> m_index;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_shared;
    std::vector<std::string> m_cellTexts;
};

}  // namespace pellora::workbook
