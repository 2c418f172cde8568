#pragma once
// The cells of a loaded workbook, as the readers collect them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/workbook/workbook_reader.h"

namespace pellora::workbook {

/// What a collected cell holds.
enum class CellKind : std::uint8_t {
    Number,      ///< number (a date when its format says so)
    Bool,        ///< boolean in number (0 or 1)
    Text,        ///< text at position `text` of WorkbookModel::texts
    SharedText,  ///< text at position `text` of WorkbookModel::sharedTexts
    Blank        ///< a cell that counts for the used range but reads empty (an error value)
};

/// Highest column a collected cell can hold.
inline constexpr std::int32_t kMaxRawColumn = (1 << 23) - 1;

/// Highest row a collected cell can hold.
inline constexpr std::int32_t kMaxRawRow = 0x7FFF'FFFF;

/// One non-empty cell, 0-based row and column; 24 bytes, as a large sheet holds millions.
struct RawCell {
    std::int32_t row;
    std::int32_t col : 24;  ///< 0 .. kMaxRawColumn
    CellKind kind : 8;
    std::uint32_t xf;  ///< cell format index (xlsx), 0 when none
    std::uint32_t text;
    double number;
};
static_assert(sizeof(RawCell) == 24);

/// One sheet's name (CP949) and cells.
struct RawSheet {
    std::string name;
    std::vector<RawCell> cells;
    bool unreadable = false;   ///< cannot be read as its writer stored it
    std::string refusal = {};  ///< why not, for the import trace
};

/// Everything the readers collect; texts are CP949.
struct WorkbookModel {
    std::vector<RawSheet> sheets;
    std::vector<std::string> texts;
    std::vector<std::string> sharedTexts;
    std::vector<bool> dateFormats;  ///< per cell format index: shows a date
    std::vector<bool> boolFormats;  ///< per cell format index: shows a boolean
    bool date1904 = false;
    long maxCells = kMaxCells;  ///< most cells in the workbook, and in one used range
    /// Whose cells an xlsx package is read for: 0 every sheet's, n sheet n's alone (the others
    /// named only), kNamesOnly none. Any other workbook is read whole and leaves 0 here.
    int onlySheet = 0;
};

/// WorkbookModel::onlySheet asking for the sheets' names alone.
inline constexpr int kNamesOnly = -1;

/// Turns one collected cell into its text.
std::string CellText(const WorkbookModel& model, const RawCell& cell, BoolStyle bools);

/// Reads the workbook at path into model (its maxCells is the limit), choosing the reader by
/// the file's first bytes, telling progress (when given) how far it has come.
OpenError LoadWorkbookModel(const std::string& path, WorkbookModel& model,
                            ReadProgress* progress = nullptr);

/// A WorkbookReader over a collected model. The first used range read hands the model's texts
/// over to its table and releases the model's cells, so that an import keeps one copy of its
/// texts; a later used range reads the file at path again.
class LoadedWorkbook : public WorkbookReader {
  public:
    /// Takes the model over; path is where it was read from.
    LoadedWorkbook(WorkbookModel model, std::string path);

    int SheetCount() const override;
    std::string SheetName(int n) const override;
    bool UsedRange(int n, BoolStyle bools, CellTable& table) override;
    bool SheetRefused(int n) const override;

  private:
    WorkbookModel m_model;
    std::string m_path;
    bool m_handedOver = false;
};

}  // namespace pellora::workbook
