/*
 * Reads the tables of an ods package's content.xml into a CellCollector, one sheet per top-level
 * table. ReadStyles takes styles.xml first, so that the cell and data styles named there are known
 * when cells are resolved; Read then walks content.xml token by token. Open and Close track table
 * nesting, rows, cells, paragraphs and annotations in shared member state. Each finished cell
 * becomes a RowCell of the open row, and EndRow expands the row and column repeats into collector
 * cells after checking the cell bound. Styles decides whether a number shows as a date or a
 * boolean by following a cell style's parents to its data style.
 */
#include "platform/workbook/ods_content.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <vector>

#include "platform/workbook/cell_text.h"
#include "platform/workbook/read_progress.h"
#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

namespace {

// What a data style shows.
enum class DataKind : std::uint8_t { Number, Date, Boolean };

// The largest repeat count taken; more is as many (the cell bound refuses it anyway).
constexpr std::int64_t kMaxRepeat = 0x7FFF'FFFF;
// The most characters the space, tab and line-break elements of one cell may add.
constexpr std::size_t kMaxCellText = 1 << 20;
// Bounds each style map and the column style list; once one is full, further names are dropped and
// resolve as Number.
constexpr std::size_t kMaxStyles = 1'000'000;
// Steps of the parent chain followed, so that a style naming itself, or a longer loop, ends the
// walk.
constexpr int kMaxStyleDepth = 16;

// A table-cell style: its parent's name and its own data style's name, each empty when absent.
struct CellStyle {
    std::string parent;
    std::string dataStyle;
};

// The cell styles and data styles of the package, named.
class Styles {
  public:
    // Takes a style element of either part.
    void Take(const XmlScanner& xml, std::string& attr) {
        // Cell styles are kept by name, and a later style of the same name replaces the earlier
        // one. Only date, time and boolean data styles are kept, so every other data style (a
        // number style, for one) resolves as Number. attr is a scratch buffer that the caller
        // reuses.
        const std::string_view name = xml.Name();
        if (name == "style") {
            if (!xml.QualifiedAttribute("style:family", attr) || attr != "table-cell") return;
            std::string styleName;
            if (!xml.QualifiedAttribute("style:name", styleName)) return;
            CellStyle style;
            xml.QualifiedAttribute("style:parent-style-name", style.parent);
            xml.QualifiedAttribute("style:data-style-name", style.dataStyle);
            // Once the map is full, no style is added or replaced.
            if (m_cells.size() < kMaxStyles) m_cells[styleName] = std::move(style);
            return;
        }
        DataKind kind;
        if (name == "date-style" || name == "time-style") {
            kind = DataKind::Date;
        } else if (name == "boolean-style") {
            kind = DataKind::Boolean;
        } else {
            return;
        }
        if (xml.QualifiedAttribute("style:name", attr) && m_data.size() < kMaxStyles) {
            m_data[attr] = kind;
        }
    }

    // What the cell style's data style (its own or a parent's) shows.
    DataKind KindOf(const std::string& cellStyle) {
        // A style with its own data style decides at once: a kept data name gives its kind, an
        // unkept one gives Number. A style without one defers to its parent. Example: "ce1" has no
        // data style, its parent "P" names "D1", and "D1" was a date-style, so the result is Date.
        // An unknown cell style gives Number. Each answer is cached in m_resolved under the cell
        // style's name.
        if (cellStyle.empty()) return DataKind::Number;
        const auto known = m_resolved.find(cellStyle);
        if (known != m_resolved.end()) return known->second;
        DataKind kind = DataKind::Number;
        // Points into m_cells, which does not change during the walk.
        const std::string* name = &cellStyle;
        for (int depth = 0; depth < kMaxStyleDepth; ++depth) {
            const auto style = m_cells.find(*name);
            if (style == m_cells.end()) break;
            if (!style->second.dataStyle.empty()) {
                const auto data = m_data.find(style->second.dataStyle);
                if (data != m_data.end()) kind = data->second;
                break;
            }
            name = &style->second.parent;
        }
        // Later calls for the same name return this cached kind even if more styles are taken
        // afterwards.
        if (m_resolved.size() < kMaxStyles) m_resolved[cellStyle] = kind;
        return kind;
    }

  private:
    std::unordered_map<std::string, CellStyle> m_cells;
    std::unordered_map<std::string, DataKind> m_data;
    std::unordered_map<std::string, DataKind> m_resolved;
};

// An absent attribute, unparsable text or a count below 1 gives 1, and an overflowing count gives
// kMaxRepeat. from_chars takes the leading digits only, so "3" gives 3, "3x" also gives 3, "0"
// gives 1, and twenty nines give kMaxRepeat.
std::int64_t Repeat(const XmlScanner& xml, std::string_view attribute, std::string& attr) {
    if (!xml.QualifiedAttribute(attribute, attr)) return 1;
    std::int64_t n = 1;
    const auto [end, ec] = std::from_chars(attr.data(), attr.data() + attr.size(), n);
    if (ec == std::errc::result_out_of_range) return kMaxRepeat;
    if (ec != std::errc() || n < 1) return 1;
    return std::min(n, kMaxRepeat);
}

// Matches the error words exactly, or any text beginning with "Err:" (such as "Err:502"). The
// callers only apply it to formula cells, so a typed "#N/A" stays text.
bool IsErrorText(std::string_view text) {
    static constexpr std::string_view kErrors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                                   "#NAME?", "#NUM!",   "#N/A",    "Err:"};
    for (std::string_view e : kErrors) {
        if (text == e || (e == "Err:" && text.substr(0, 4) == e)) return true;
    }
    return false;
}

// A value-holding cell of the open row, before its repeats are expanded.
struct RowCell {
    // First column of the cell; repeat is the number of columns it spans.
    std::int64_t col;
    std::int64_t repeat;
    CellKind kind;
    double number;
    // Index returned by CellCollector::AddText, for Text cells.
    std::uint32_t text;
    // Cell format index: kOdsDateFormat for numbers with a date or time data style, else 0.
    std::uint32_t xf;
};

// One cell element while it is read.
struct OpenCell {
    std::int64_t repeat = 1;
    std::string valueType;
    std::string calcType;
    std::string value;
    std::string style;
    // True when office:string-value was given; that value then wins over the paragraph text.
    bool hasStringValue = false;
    bool formula = false;
    std::string text;
    // Count of p and h elements: it places the line breaks between paragraphs and feeds
    // ShownAsBoolean.
    int paragraphs = 0;
};

// Holds the parse state of one package; ReadStyles must run before Read.
class ContentReader {
  public:
    explicit ContentReader(CellCollector& cells) : m_cells(cells) {}

    // Only opening tags matter here. A malformed styles.xml stops the scan without failing the
    // read, and the styles taken before the error stay.
    void ReadStyles(std::string_view xml) {
        XmlScanner scan(xml);
        for (XmlToken t = scan.Next(); t != XmlToken::End && t != XmlToken::Error;
             t = scan.Next()) {
            if (t == XmlToken::Open) m_styles.Take(scan, m_attr);
        }
    }

    // Returns empty text on success. Ending with m_depth above zero means a table was left open.
    // Each closing tag reports the scanner position to progress.
    std::string Read(std::string_view content, ReadProgress* progress) {
        XmlScanner xml(content);
        ParsePosition position(progress);
        for (;;) {
            switch (xml.Next()) {
                case XmlToken::End:
                    return m_depth == 0 ? std::string() : "a table does not end";
                case XmlToken::Error:
                    return "malformed content";
                case XmlToken::Open:
                    Open(xml);
                    break;
                case XmlToken::Close:
                    position.At(xml.Position());
                    Close(xml.Name());
                    break;
                case XmlToken::Text:
                    // Text counts only inside a cell of a top-level table, outside annotations and
                    // within a paragraph. Runs stop being appended once kMaxCellText is reached.
                    if (m_inCell && m_depth == 1 && m_annotation == 0 && m_inParagraph > 0) {
                        if (m_cell.text.size() < kMaxCellText) xml.AppendText(m_cell.text);
                    }
                    break;
            }
        }
    }

  private:
    void Open(const XmlScanner& xml) {
        const std::string_view name = xml.Name();
        if (name == "table") {
            // Only the outermost table starts a sheet and resets the column layout. A nested table
            // only raises m_depth, and what it holds is skipped by the depth check below.
            if (++m_depth == 1) {
                xml.QualifiedAttribute("table:name", m_attr);
                m_sheet = m_cells.AddSheet(m_attr);
                m_row = 0;
                m_columnStyles.clear();
                m_columns = 0;
            }
            return;
        }
        // Outside every table: null-date sets the 1904 date system only for 1904-01-01, and other
        // elements may be content.xml's own styles.
        if (m_depth == 0) {
            if (name == "null-date") {
                m_cells.Model().date1904 =
                    xml.QualifiedAttribute("table:date-value", m_attr) && m_attr == "1904-01-01";
            } else {
                m_styles.Take(xml, m_attr);
            }
            return;
        }
        if (m_depth != 1) return;
        if (m_inCell) {
            // Annotations may nest; everything inside one is skipped until the count drops back to
            // zero.
            if (name == "annotation") {
                ++m_annotation;
            } else if (m_annotation > 0) {
                return;
            } else if (name == "p" || name == "h") {
                // Every paragraph after the first starts on a new line, so paragraphs "a" and "b"
                // give "a\nb".
                if (m_cell.paragraphs++ > 0) AppendBounded("\n", 1);
                ++m_inParagraph;
            } else if (m_inParagraph > 0 && name == "s") {
                // text:s stands for text:c spaces (1 when absent). It is capped at 65536 here, and
                // AppendBounded drops it whole if it would pass kMaxCellText.
                std::int64_t n = Repeat(xml, "text:c", m_attr);
                AppendBounded(" ", static_cast<std::size_t>(std::min<std::int64_t>(n, 1 << 16)));
            } else if (m_inParagraph > 0 && name == "tab") {
                AppendBounded("\t", 1);
            } else if (m_inParagraph > 0 && name == "line-break") {
                AppendBounded("\n", 1);
            }
            return;
        }
        // The columns advance whether or not the style is kept, so the entries stay in ascending
        // column order for StyleAt's binary search.
        if (name == "table-column") {
            const std::int64_t n = Repeat(xml, "table:number-columns-repeated", m_attr);
            std::string style;
            xml.QualifiedAttribute("table:default-cell-style-name", style);
            if (!style.empty() && m_columns < kMaxRawColumn && m_columnStyles.size() < kMaxStyles) {
                m_columnStyles.push_back({m_columns, n, std::move(style)});
            }
            m_columns += n;
        } else if (name == "table-row") {
            // Starts a row: its repeat, its default style (empty when absent) and a fresh column
            // count and cell list.
            m_rowRepeat = Repeat(xml, "table:number-rows-repeated", m_attr);
            if (!xml.QualifiedAttribute("table:default-cell-style-name", m_rowStyle)) {
                m_rowStyle.clear();
            }
            m_col = 0;
            m_rowCells.clear();
            m_rowWidth = 0;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            m_inCell = true;
            m_cell.repeat = Repeat(xml, "table:number-columns-repeated", m_attr);
            if (!xml.QualifiedAttribute("office:value-type", m_cell.valueType)) {
                m_cell.valueType.clear();
            }
            if (!xml.QualifiedAttribute("calcext:value-type", m_cell.calcType)) {
                m_cell.calcType.clear();
            }
            // Only whether a formula is present matters; its text is not kept.
            m_cell.formula = xml.QualifiedAttribute("table:formula", m_attr);
            if (!xml.QualifiedAttribute("table:style-name", m_cell.style)) m_cell.style.clear();
            m_cell.value.clear();
            m_cell.hasStringValue = false;
            const std::string& type = m_cell.valueType;
            // The value attribute read depends on the value type; other types leave value empty.
            if (type == "float" || type == "percentage" || type == "currency") {
                xml.QualifiedAttribute("office:value", m_cell.value);
            } else if (type == "date") {
                xml.QualifiedAttribute("office:date-value", m_cell.value);
            } else if (type == "time") {
                xml.QualifiedAttribute("office:time-value", m_cell.value);
            } else if (type == "boolean") {
                xml.QualifiedAttribute("office:boolean-value", m_cell.value);
            } else if (type == "string") {
                m_cell.hasStringValue = xml.QualifiedAttribute("office:string-value", m_cell.value);
            }
            // The text state restarts for every cell, so nothing carries over from the cell
            // before.
            m_cell.text.clear();
            m_cell.paragraphs = 0;
            m_annotation = 0;
            m_inParagraph = 0;
        }
    }

    void Close(std::string_view name) {
        if (name == "table") {
            // Closing a top-level table with a cell or row still open refuses the sheet and drops
            // the unfinished row.
            if (m_depth-- == 1) {
                if (m_inCell || !m_rowCells.empty()) Refuse("a row does not end", m_col);
                m_inCell = false;
                m_rowCells.clear();
            }
            return;
        }
        // Closing tags inside nested tables are ignored, matching Open.
        if (m_depth != 1) return;
        if (m_inCell) {
            if (name == "annotation") {
                if (m_annotation > 0) --m_annotation;
            } else if (m_annotation == 0 && (name == "p" || name == "h")) {
                if (m_inParagraph > 0) --m_inParagraph;
            } else if (name == "table-cell" || name == "covered-table-cell") {
                m_inCell = false;
                EndCell();
            }
            return;
        }
        // A row closes only outside a cell.
        if (name == "table-row") EndRow();
    }

    // Appends n copies of s[0], or nothing at all when the total would pass kMaxCellText. Example:
    // with 10 characters left, a run of 20 spaces adds none.
    void AppendBounded(const char* s, std::size_t n) {
        if (m_cell.text.size() + n <= kMaxCellText) {
            for (std::size_t i = 0; i < n; ++i) m_cell.text += s[0];
        }
    }

    // The cell's own style wins, then the column default style covering col, then the row default
    // style. Example: with column styles {0,3,"a"} and {5,2,"b"}, column 6 finds {5,2} and 6-5 <
    // 2, so it gives "b". Column 4 finds {0,3}, and since 4 is not below 3 it falls to the row
    // style.
    const std::string& StyleAt(std::int64_t col) const {
        if (!m_cell.style.empty()) return m_cell.style;
        // The column styles are in column order.
        auto it =
            std::upper_bound(m_columnStyles.begin(), m_columnStyles.end(), col,
                             [](std::int64_t c, const ColumnStyle& s) { return c < s.first; });
        if (it != m_columnStyles.begin() && col - (it - 1)->first < (it - 1)->count) {
            return (it - 1)->style;
        }
        return m_rowStyle;
    }

    // The message gives the 1-based row and column; within repeated rows it names the first of
    // them.
    void Refuse(const std::string& why, std::int64_t col) {
        m_cells.Refuse(m_sheet, why + " at row " + std::to_string(m_row + 1) + ", column " +
                                    std::to_string(col + 1));
    }

    // The column advances before any early return, so empty, refused and unreadable-sheet cells
    // still take up their columns.
    void EndCell() {
        const std::int64_t col = m_col;
        m_col += m_cell.repeat;
        if (m_cells.Model().sheets[m_sheet].unreadable) return;
        RowCell cell{col, m_cell.repeat, CellKind::Number, 0, 0, 0};
        const std::string& type = m_cell.valueType;
        // An error result stored by calcext becomes a blank cell whatever its value type.
        if (m_cell.calcType == "error") {
            cell.kind = CellKind::Blank;
        } else if (type == "float" || type == "percentage" || type == "currency") {
            if (!ParseStoredNumber(m_cell.value, cell.number)) return Refuse("bad number", col);
            const DataKind kind = m_styles.KindOf(StyleAt(col));
            // A number becomes a boolean through a boolean data style, a calcext boolean type or a
            // matching formula text, and its value is then reduced to 0 or 1.
            if (kind == DataKind::Boolean || m_cell.calcType == "boolean" ||
                ShownAsBoolean(cell.number)) {
                cell.kind = CellKind::Bool;
                cell.number = cell.number != 0 ? 1 : 0;
            } else if (kind == DataKind::Date) {
                cell.xf = kOdsDateFormat;
            }
        } else if (type == "date") {
            // Dates are kept as text produced by IsoDateText; an empty result refuses the sheet.
            const std::string date = IsoDateText(m_cell.value);
            if (date.empty()) return Refuse("bad date", col);
            cell.kind = CellKind::Text;
            cell.text = m_cells.AddText(date);
        } else if (type == "time") {
            double seconds = 0;
            if (!IsoDurationSeconds(m_cell.value, seconds)) return Refuse("bad time", col);
            cell.kind = CellKind::Text;
            // The duration is turned into a fraction of a day: PT12H is 43200 seconds, which gives
            // 0.5.
            cell.text = m_cells.AddText(SerialDateText(seconds / 86400.0, false));
        } else if (type == "boolean") {
            const std::string& v = m_cell.value;
            if (v != "true" && v != "false" && v != "1" && v != "0") {
                return Refuse("bad boolean", col);
            }
            cell.kind = CellKind::Bool;
            cell.number = v == "true" || v == "1" ? 1 : 0;
        } else if (type == "string" || (type.empty() && m_cell.paragraphs > 0)) {
            const std::string& text = m_cell.hasStringValue ? m_cell.value : m_cell.text;
            if (m_cell.formula && IsErrorText(text)) {
                cell.kind = CellKind::Blank;
            } else {
                cell.kind = CellKind::Text;
                cell.text = m_cells.AddText(text);
            }
        } else if (type.empty() || type == "void") {
            return;
        } else {
            return Refuse("unknown value type \"" + type + "\"", col);
        }
        // The row's width counts every value-holding column, repeats included, and passing
        // maxCells throws before anything is expanded.
        m_rowWidth += m_cell.repeat;
        if (m_rowWidth > m_cells.Model().maxCells) throw TooManyCells{};
        m_rowCells.push_back(cell);
    }

    // A formula's logical result that the writer stored as a number of no boolean format,
    // shown as the words of its value (0 as FALSE, 1 as TRUE).
    bool ShownAsBoolean(double value) const {
        // Only a formula cell with exactly one paragraph that reads exactly "FALSE" for 0 or
        // "TRUE" for 1 qualifies.
        if (!m_cell.formula || m_cell.paragraphs != 1) return false;
        return (value == 0 && m_cell.text == "FALSE") || (value == 1 && m_cell.text == "TRUE");
    }

    // The row counter advances even for an empty row, so empty repeated rows cost nothing.
    void EndRow() {
        const std::int64_t first = m_row;
        m_row += m_rowRepeat;
        if (m_rowCells.empty()) return;
        // Every copy is counted before any is made.
        if (m_rowRepeat > m_cells.Model().maxCells / std::max<std::int64_t>(m_rowWidth, 1)) {
            throw TooManyCells{};
        }
        // Charges the collector with the whole expansion before any cell is added.
        m_cells.Take(m_rowRepeat * m_rowWidth);
        for (std::int64_t r = first; r < first + m_rowRepeat; ++r) {
            for (const RowCell& c : m_rowCells) {
                for (std::int64_t k = 0; k < c.repeat; ++k) {
                    m_cells.Add(m_sheet, r, c.col + k, c.kind, c.number, c.text, c.xf);
                }
            }
        }
        m_rowCells.clear();
    }

    struct ColumnStyle {
        std::int64_t first;
        std::int64_t count;
        std::string style;
    };

    // The collector that receives sheets, texts and cells; it must outlive the reader.
    CellCollector& m_cells;
    Styles m_styles;
    std::string m_attr;
    int m_depth = 0;  // tables inside cells (subtables) are not sheets
    std::size_t m_sheet = 0;
    // Next row of the current sheet, 0-based.
    std::int64_t m_row = 0;
    // Next column of the open row, 0-based.
    std::int64_t m_col = 0;
    std::int64_t m_rowRepeat = 1;
    // Value-holding columns of the open row, repeats included.
    std::int64_t m_rowWidth = 0;
    std::string m_rowStyle;
    std::vector<ColumnStyle> m_columnStyles;
    // Next column of the table-column declarations.
    std::int64_t m_columns = 0;
    std::vector<RowCell> m_rowCells;
    bool m_inCell = false;
    // Nesting of annotations in the open cell.
    int m_annotation = 0;
    // Nesting of paragraphs in the open cell.
    int m_inParagraph = 0;
    OpenCell m_cell;
};

}  // namespace

std::string ReadOdsContent(std::string_view content, std::string_view styles, CellCollector& cells,
                           ReadProgress* progress) {
    WorkbookModel& model = cells.Model();
    // Sizes the date formats so that kOdsDateFormat exists, and only that index marks a date.
    model.dateFormats.assign(kOdsDateFormat + 1, false);
    model.dateFormats[kOdsDateFormat] = true;
    ContentReader reader(cells);
    reader.ReadStyles(styles);
    return reader.Read(content, progress);
}

}  // namespace pellora::workbook
