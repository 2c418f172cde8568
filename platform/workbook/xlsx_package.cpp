/*
 * Reads an xlsx package into a CellCollector in a fixed order: the part list, then the styles part
 * (date and boolean format tables), then the shared strings, then each sheet in workbook order.
 * Shared strings must be loaded before any sheet, because SheetCells checks every shared-string
 * index against the table's size. Each wanted worksheet is streamed through ReadXlsxSheet. That
 * function hands every stored cell to a SheetCells, which turns it into a kind, a number and a
 * text index for the collector. The first cell SheetCells cannot read stops its sheet, and the
 * sheet is then refused with a reason instead of failing the whole package.
 */
#include "platform/workbook/xlsx_package.h"

#include <algorithm>
#include <charconv>

#include "platform/cp949.h"
#include "platform/workbook/cell_text.h"
#include "platform/workbook/read_progress.h"
#include "platform/workbook/xlsx_shared_strings.h"
#include "platform/workbook/xlsx_sheet.h"
#include "platform/workbook/xlsx_styles.h"

namespace pellora::workbook {

namespace {

// Upper bound on how many cell formats ReadCellFormats reads from the styles part.
constexpr std::size_t kMaxFormats = 1'000'000;

// Turns the stored cells of one sheet into collected cells.
class SheetCells {
  public:
    SheetCells(CellCollector& cells, std::size_t sheet) : m_cells(cells), m_sheet(sheet) {}

    // Takes one stored cell; false (with Why) when it cannot be read.
    bool Take(const XlsxCell& c) {
        // Defaults used when a case sets nothing: a false boolean keeps number 0, and a Blank or
        // Number cell keeps text 0.
        double number = 0;
        std::uint32_t text = 0;
        CellKind kind = CellKind::Number;
        switch (c.type) {
            case XlsxValueType::Number:
                // A cell with no stored value adds nothing, but the read goes on.
                if (c.value.empty()) return true;
                if (!ParseStoredNumber(c.value, number)) return Fail("bad number", c);
                break;
            case XlsxValueType::SharedString: {
                if (c.value.empty()) return true;
                // The whole value must parse and the index must lie inside the table loaded
                // earlier: with 10 texts, "12" fails, and "3x" fails because end stops at 'x'.
                const auto [end, ec] =
                    std::from_chars(c.value.data(), c.value.data() + c.value.size(), text);
                if (ec != std::errc() || end != c.value.data() + c.value.size() ||
                    text >= m_cells.Model().sharedTexts.size()) {
                    return Fail("a shared string that is not in the table", c);
                }
                kind = CellKind::SharedText;
                break;
            }
            case XlsxValueType::FormulaText:
            case XlsxValueType::InlineString:
                // An empty formula result is skipped, while an empty inline string is still added
                // as an empty Text cell.
                if (c.value.empty() && c.type == XlsxValueType::FormulaText) return true;
                kind = CellKind::Text;
                text = m_cells.AddText(c.value);
                break;
            case XlsxValueType::Boolean:
                if (c.value.empty()) return true;
                // Only "1"/"true" and "0"/"false" are accepted; any other value refuses the sheet.
                if (c.value == "1" || c.value == "true") {
                    number = 1;
                } else if (c.value != "0" && c.value != "false") {
                    return Fail("bad boolean", c);
                }
                kind = CellKind::Bool;
                break;
            // Error cells are kept as Blank cells, so their position and format index survive
            // while their error value is dropped.
            case XlsxValueType::Error:
                kind = CellKind::Blank;
                break;
            case XlsxValueType::Date: {
                if (c.value.empty()) return true;
                // IsoDateText returns an empty string for a value it cannot read.
                const std::string date = IsoDateText(c.value);
                if (date.empty()) return Fail("bad date", c);
                kind = CellKind::Text;
                text = m_cells.AddText(date);
                break;
            }
        }
        // Take(1) is called only for cells that are actually added; skipped empty values never
        // reach it.
        m_cells.Take(1);
        m_cells.Add(m_sheet, c.row, c.col, kind, number, text, c.xf);
        return true;
    }

    const std::string& Why() const { return m_why; }

  private:
    // Positions are shown 1-based: a cell at row 0, column 2 gives "bad number at row 1, column
    // 3".
    bool Fail(const char* why, const XlsxCell& c) {
        m_why = std::string(why) + " at row " + std::to_string(c.row + 1) + ", column " +
                std::to_string(c.col + 1);
        return false;
    }

    CellCollector& m_cells;
    std::size_t m_sheet;
    std::string m_why;
};

}  // namespace

bool ReadXlsxPackage(const PartReader& read, const PartVisitor& visit, CellCollector& cells,
                     ReadProgress* progress) {
    const PackageParts parts = ReadPackageParts(read);
    if (!parts.found) return false;
    WorkbookModel& model = cells.Model();
    // 0 reads every sheet, n reads only the n-th sheet (1-based), and kNamesOnly only names the
    // sheets.
    const int only = model.onlySheet;
    // Whether the cells of sheet i (0-based) are read.
    const auto wanted = [only](std::size_t i) {
        // For example, only == 2 wants i == 1.
        return only == 0 || static_cast<std::size_t>(only) == i + 1;
    };
    // The names-only path returns before the styles, strings or worksheets are touched.
    if (only == kNamesOnly) {
        for (const SheetPart& part : parts.sheets) cells.AddSheet(part.name);
        return true;
    }
    // Parts are planned before any parsing, and only the ones that will really be visited.
    if (progress != nullptr) {
        if (!parts.sharedStrings.empty()) progress->PlanPart(parts.sharedStrings);
        for (std::size_t i = 0; i < parts.sheets.size(); ++i) {
            if (wanted(i) && !parts.sheets[i].part.empty())
                progress->PlanPart(parts.sheets[i].part);
        }
    }

    model.date1904 = parts.date1904;
    std::string bytes;
    // If the styles part is absent or cannot be read, the model's format tables are left as they
    // were.
    if (!parts.styles.empty() && read(parts.styles, bytes)) {
        ReadCellFormats(bytes, kMaxFormats, model.dateFormats, model.boolFormats);
    }
    // Swapping with an empty string releases the styles buffer before the large parts are visited.
    std::string().swap(bytes);
    std::string stringsRefused;
    if (!parts.sharedStrings.empty()) {
        visit(parts.sharedStrings, [&](std::string_view xml) {
            // A failure reason is kept rather than returned: the texts read before it stay usable,
            // and the reason is reported only through a sheet that hits a bad cell.
            stringsRefused = ReadSharedStrings(xml, static_cast<std::size_t>(model.maxCells),
                                               model.sharedTexts, progress);
        });
        // Shared texts arrive in UTF-8 and are converted in place to CP949.
        for (std::string& s : model.sharedTexts) {
            // ASCII is the same in both: most texts need no copy.
            if (!std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; })) {
                s = cp949::FromUtf8(s);
            }
        }
    }
    for (std::size_t i = 0; i < parts.sheets.size(); ++i) {
        const SheetPart& part = parts.sheets[i];
        // Every sheet is added, wanted or not, so sheet indices follow workbook order.
        const std::size_t sheet = cells.AddSheet(part.name);
        if (!wanted(i)) continue;
        SheetCells sheetCells(cells, sheet);
        std::string why;
        // found is false both when the part name is empty and when visit cannot find the part.
        const bool found = !part.part.empty() && visit(part.part, [&](std::string_view xml) {
            why = ReadXlsxSheet(
                xml, [&](const XlsxCell& c) { return sheetCells.Take(c); }, progress);
        });
        // A cell that SheetCells rejects makes ReadXlsxSheet return an empty string, so that case
        // surfaces only through sheetCells.Why(). When the string table was cut short, its reason
        // is preferred, since later indices past the cut then fail.
        if (!found) {
            cells.Refuse(sheet, "its part is missing");
        } else if (!why.empty()) {
            cells.Refuse(sheet, why);
        } else if (!sheetCells.Why().empty()) {
            cells.Refuse(sheet, !stringsRefused.empty() ? stringsRefused : sheetCells.Why());
        }
    }
    // True even when some sheets were refused.
    return true;
}

}  // namespace pellora::workbook
