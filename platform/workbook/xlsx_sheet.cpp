/*
 * Streams one worksheet's XML, ignoring everything before sheetData. It tracks the current row and
 * column from r attributes or by stepping them implicitly. For each c element it builds an
 * XlsxCell (position, format index, type), gathers its v text or its inline is/t text with
 * phonetic runs skipped, and hands it to the sink when the c element closes. The result is an
 * empty string when the read finished, or when the sink returned false and stopped it, and
 * otherwise the reason it failed.
 */
#include "platform/workbook/xlsx_sheet.h"

#include "platform/workbook/ooxml_namespaces.h"
#include "platform/workbook/read_progress.h"
#include "platform/workbook/xlsx_text.h"
#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

namespace {

constexpr std::int64_t kSheetRows = 1'048'576;
constexpr std::int64_t kSheetCols = 16'384;

// "B3" into 0-based column and row; a reference without a row ("B") gives only the column.
bool ParseReference(std::string_view ref, std::int64_t& row, std::int64_t& col) {
    std::size_t i = 0;
    std::int64_t c = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        c = c * 26 + (ref[i] - 'A' + 1);
        if (c > kSheetCols) return false;
        ++i;
    }
    if (i == 0) return false;
    std::int64_t r = 0;
    const std::size_t rowStart = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        r = r * 10 + (ref[i] - '0');
        if (r > kSheetRows) return false;
        ++i;
    }
    if (i != ref.size()) return false;
    if (i > rowStart) {
        if (r < 1) return false;
        row = r - 1;
    }
    col = c - 1;
    return true;
}

bool ParseCount(std::string_view text, std::int64_t limit, std::int64_t& n) {
    // At most 10 digits keeps n below 10^10, so it cannot overflow int64 before the limit check.
    if (text.empty() || text.size() > 10) return false;
    n = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
    }
    return n <= limit;
}

bool ParseType(std::string_view t, XlsxValueType& type) {
    // A missing t attribute arrives as an empty string and means a number.
    if (t.empty() || t == "n") {
        type = XlsxValueType::Number;
    } else if (t == "s") {
        type = XlsxValueType::SharedString;
    } else if (t == "str") {
        type = XlsxValueType::FormulaText;
    } else if (t == "inlineStr") {
        type = XlsxValueType::InlineString;
    } else if (t == "b") {
        type = XlsxValueType::Boolean;
    } else if (t == "e") {
        type = XlsxValueType::Error;
    } else if (t == "d") {
        type = XlsxValueType::Date;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string ReadXlsxSheet(std::string_view sheetXml, const XlsxCellSink& sink,
                          ReadProgress* progress) {
    XmlScanner xml(sheetXml);
    AcceptMainNamespaces(xml);
    ParsePosition position(progress);
    // Both start at -1, so a row or cell without an r attribute steps to index 0.
    std::int64_t row = -1, col = -1;
    bool inData = false, inCell = false, inValue = false, inInline = false, inText = false;
    bool hasValue = false;
    int phonetic = 0;
    XlsxCell cell;
    std::string attr;
    std::size_t textStart = 0;
    for (;;) {
        switch (xml.Next()) {
            case XmlToken::End:
                // A document with no sheetData at all is read as an empty sheet, but one whose
                // sheetData never closes is an error.
                return inData ? "the sheet data does not end" : std::string();
            case XmlToken::Error:
                return "malformed XML";
            case XmlToken::Open: {
                const std::string_view name = xml.Name();
                if (!inData) {
                    if (name == "sheetData") inData = true;
                    break;
                }
                if (!inCell && name == "row") {
                    if (xml.Attribute("r", attr)) {
                        std::int64_t r = 0;
                        if (!ParseCount(attr, kSheetRows, r) || r < 1) return "bad row number";
                        row = r - 1;
                    } else {
                        ++row;
                    }
                    // Each row restarts implicit column numbering at 0.
                    col = -1;
                } else if (!inCell && name == "c") {
                    if (xml.Attribute("r", attr)) {
                        // A reference without a row number keeps the current row.
                        if (!ParseReference(attr, row, col)) return "bad cell reference";
                    } else {
                        ++col;
                    }
                    // A cell before any row element is placed in the first row.
                    if (row < 0) row = 0;
                    if (row >= kSheetRows || col < 0 || col >= kSheetCols) {
                        return "a cell outside the sheet";
                    }
                    cell.row = static_cast<std::int32_t>(row);
                    cell.col = static_cast<std::int32_t>(col);
                    std::int64_t xf = 0;
                    // A missing s attribute means format index 0.
                    if (xml.Attribute("s", attr) && !ParseCount(attr, 0xFFFF'FFFF, xf)) {
                        return "bad cell format index";
                    }
                    cell.xf = static_cast<std::uint32_t>(xf);
                    if (!xml.Attribute("t", attr)) attr.clear();
                    if (!ParseType(attr, cell.type)) return "unknown cell type \"" + attr + "\"";
                    cell.formula = false;
                    cell.value.clear();
                    inCell = true;
                    hasValue = false;
                    phonetic = 0;
                } else if (inCell && name == "v") {
                    // A v inside an inline-string cell is ignored; textStart marks where this v's
                    // text begins, for the formula-text unescape.
                    inValue = cell.type != XlsxValueType::InlineString;
                    textStart = cell.value.size();
                    // Only cells with a v or is element reach the sink, so a cell carrying just a
                    // style is dropped.
                    hasValue = hasValue || inValue;
                } else if (inCell && name == "f") {
                    cell.formula = true;
                } else if (inCell && name == "is") {
                    inInline = cell.type == XlsxValueType::InlineString;
                    hasValue = hasValue || inInline;
                } else if (inInline && name == "rPh") {
                    ++phonetic;
                } else if (inInline && name == "t" && phonetic == 0) {
                    inText = true;
                    textStart = cell.value.size();
                }
                break;
            }
            case XmlToken::Close: {
                position.At(xml.Position());
                const std::string_view name = xml.Name();
                if (!inData) break;
                if (name == "sheetData") {
                    if (inCell) return "a cell does not end";
                    return {};
                }
                if (!inCell) break;
                if (name == "c") {
                    inCell = inValue = inInline = inText = false;
                    // When the sink returns false, the read stops with an empty result, and the
                    // sink must keep its own reason.
                    if (hasValue && !sink(cell)) return {};
                } else if (name == "v") {
                    // Only formula text is unescaped; numbers, booleans and shared-string indices
                    // are kept exactly as written.
                    if (inValue && cell.type == XlsxValueType::FormulaText) {
                        UnescapeTextFrom(cell.value, textStart);
                    }
                    inValue = false;
                } else if (name == "is") {
                    inInline = inText = false;
                } else if (name == "rPh") {
                    if (phonetic > 0) --phonetic;
                } else if (name == "t") {
                    // Inline text may span several t runs, each appended to cell.value and
                    // unescaped from its own start.
                    if (inText) UnescapeTextFrom(cell.value, textStart);
                    inText = false;
                }
                break;
            }
            case XmlToken::Text:
                if (inValue || inText) xml.AppendText(cell.value);
                break;
        }
    }
}

}  // namespace pellora::workbook
