#include "platform/workbook/freexl_loader.h"

#include <freexl.h>

#include <string_view>

#include "platform/cp949.h"

namespace pellora::workbook {

namespace {

// Closes the handle on every way out.
class FreexlHandle {
  public:
    ~FreexlHandle() {
        if (handle_ != nullptr) freexl_close(handle_);
    }
    const void** Out() { return &handle_; }
    const void* Get() const { return handle_; }

  private:
    const void* handle_ = nullptr;
};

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
    std::string_view t = text != nullptr ? text : "";
    constexpr std::string_view kMidnight = " 00:00:00";
    if (t.size() > kMidnight.size() && t.substr(t.size() - kMidnight.size()) == kMidnight) {
        t.remove_suffix(kMidnight.size());
    }
    return std::string(t);
}

}  // namespace

OpenError LoadXlsWorkbook(const std::string& path, WorkbookModel& model) {
    // A first look at the metadata only, so that no sheet is unpacked before the checks.
    {
        FreexlHandle info;
        const int rc = freexl_open_info(path.c_str(), info.Out());
        if (rc != FREEXL_OK) return ErrorOf(rc);
        unsigned int password = 0;
        if (freexl_get_info(info.Get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
            password == FREEXL_BIFF_OBFUSCATED) {
            return OpenError::Encrypted;
        }
    }
    FreexlHandle xls;
    int rc = freexl_open(path.c_str(), xls.Out());
    if (rc != FREEXL_OK) return ErrorOf(rc);
    unsigned int sheets = 0;
    if (freexl_get_info(xls.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        return OpenError::Corrupt;
    }
    long cellCount = 0;
    for (unsigned int s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.Get(), static_cast<unsigned short>(s), &name) !=
                FREEXL_OK ||
            freexl_select_active_worksheet(xls.Get(), static_cast<unsigned short>(s)) !=
                FREEXL_OK) {
            return OpenError::Corrupt;
        }
        RawSheet sheet;
        sheet.name = cp949::FromUtf8(name != nullptr ? name : "");
        unsigned int rows = 0;
        unsigned short cols = 0;
        // A worksheet of this format has at most 65,536 rows of 256 columns.
        if (freexl_worksheet_dimensions(xls.Get(), &rows, &cols) != FREEXL_OK || rows > 65'536 ||
            cols > 256) {
            return OpenError::Corrupt;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(xls.Get(), r, c, &v) != FREEXL_OK) continue;
                RawCell cell{static_cast<std::int32_t>(r),
                             static_cast<std::int32_t>(c),
                             0,
                             CellKind::Number,
                             0,
                             0};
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
                        model.texts.push_back(cp949::FromUtf8(
                            v.value.text_value != nullptr ? v.value.text_value : ""));
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        cell.kind = CellKind::Text;
                        model.texts.push_back(DateText(v.value.text_value));
                        break;
                    default:
                        continue;
                }
                if (cell.kind == CellKind::Text) {
                    cell.text = static_cast<std::uint32_t>(model.texts.size() - 1);
                }
                if (++cellCount > model.maxCells) return OpenError::TooManyCells;
                sheet.cells.push_back(cell);
            }
        }
        model.sheets.push_back(std::move(sheet));
    }
    if (model.sheets.empty()) return OpenError::Corrupt;
    return OpenError::None;
}

}  // namespace pellora::workbook
