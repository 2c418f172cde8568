/*
 * Reads an xls workbook through libfreexl and passes each sheet and its number, text and date
 * cells to an XlsSink, in sheet, row and column order. FreexlHandle closes the library handle on
 * every return, ErrorOf turns library codes into OpenError values, and DateText trims a midnight
 * time from date text. Sheet names and text cells go through cp949::FromUtf8 before they reach the
 * sink.
 */
#include "platform/workbook/freexl_loader.h"

#include <freexl.h>

#include <string_view>

#include "platform/cp949.h"

namespace pellora::workbook {

namespace {

// Closes the handle on every way out.
class FreexlHandle {
  public:
    // freexl_close runs only when freexl_open filled in the handle.
    ~FreexlHandle() {
        if (m_handle != nullptr) freexl_close(m_handle);
    }
    const void** Out() { return &m_handle; }
    const void* Get() const { return m_handle; }

  private:
    const void* m_handle = nullptr;
};

// File-not-found maps to CannotRead and out-of-memory maps to TooManyCells; every other code is
// Corrupt.
OpenError ErrorOf(int rc) {
    switch (rc) {
        case FREEXL_FILE_NOT_FOUND:
            return OpenError::CannotRead;
        case FREEXL_INSUFFICIENT_MEMORY:
            return OpenError::TooManyCells;
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return OpenError::NotWorkbook;
        default:
            return OpenError::Corrupt;
    }
}

// A date and time as freexl writes it, without a midnight time part.
std::string DateText(const char* text) {
    // A null text gives an empty string. The suffix is cut only when something precedes it, so a
    // bare " 00:00:00" stays as it is.
    std::string_view t = text != nullptr ? text : "";
    constexpr std::string_view kMidnight = " 00:00:00";
    if (t.size() > kMidnight.size() && t.substr(t.size() - kMidnight.size()) == kMidnight) {
        t.remove_suffix(kMidnight.size());
    }
    return std::string(t);
}

}  // namespace

OpenError ReadXlsWorkbook(const std::string& path, long maxCells, XlsSink& sink) {
    // One parse of the file (a metadata-only parse first would cost as much again); an
    // obfuscated workbook is refused before any cell is read.
    FreexlHandle xls;
    const int rc = freexl_open(path.c_str(), xls.Out());
    if (rc != FREEXL_OK) return ErrorOf(rc);
    // If the password query itself fails, the read goes on.
    unsigned int password = 0;
    if (freexl_get_info(xls.Get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        return OpenError::Encrypted;
    }
    unsigned int sheets = 0;
    // A workbook with no sheets counts as Corrupt.
    if (freexl_get_info(xls.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        return OpenError::Corrupt;
    }
    long cellCount = 0;
    std::string text;
    for (unsigned int s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        // The sheet must be selected before its dimensions and cells can be read.
        if (freexl_get_worksheet_name(xls.Get(), static_cast<unsigned short>(s), &name) !=
                FREEXL_OK ||
            freexl_select_active_worksheet(xls.Get(), static_cast<unsigned short>(s)) !=
                FREEXL_OK) {
            return OpenError::Corrupt;
        }
        unsigned int rows = 0;
        unsigned short cols = 0;
        // A worksheet of this format has at most 65,536 rows of 256 columns.
        if (freexl_worksheet_dimensions(xls.Get(), &rows, &cols) != FREEXL_OK || rows > 65'536 ||
            cols > 256) {
            return OpenError::Corrupt;
        }
        // The sink hears of the sheet before any of its cells, so it can attach them to it.
        if (!sink.Sheet(cp949::FromUtf8(name != nullptr ? name : ""))) return OpenError::Corrupt;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                // A cell the library cannot return is skipped rather than treated as damage.
                if (freexl_get_cell_value(xls.Get(), r, c, &v) != FREEXL_OK) continue;
                RawCell cell{};
                cell.row = static_cast<std::int32_t>(r);
                cell.col = static_cast<std::int32_t>(c);
                // Number is the default; the text and date cases switch it to Text.
                cell.kind = CellKind::Number;
                text.clear();
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        cell.number = v.value.int_value;
                        break;
                    case FREEXL_CELL_DOUBLE:
                        cell.number = v.value.double_value;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        cell.kind = CellKind::Text;
                        text = cp949::FromUtf8(v.value.text_value != nullptr ? v.value.text_value
                                                                             : "");
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        cell.kind = CellKind::Text;
                        text = DateText(v.value.text_value);
                        break;
                    // Other cell types, empty ones among them, continue the column loop without
                    // being counted or reaching the sink.
                    default:
                        continue;
                }
                // Only delivered cells count: with maxCells 10, the 11th delivered cell ends the
                // read with TooManyCells.
                if (++cellCount > maxCells) return OpenError::TooManyCells;
                if (!sink.Cell(cell, text)) return OpenError::Corrupt;
            }
        }
    }
    return OpenError::None;
}

}  // namespace pellora::workbook
