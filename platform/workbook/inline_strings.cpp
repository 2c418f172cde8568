/*
 * Walks worksheet XML token by token and reports the position and text of each inline-string cell.
 * The current row and column carry across cells, so rows and cells without a reference follow
 * their predecessor. rPh nesting is counted so that phonetic text is dropped. Text is gathered
 * only inside t elements of an inline cell and is reported when the cell closes.
 */
#include "platform/workbook/inline_strings.h"

#include <utility>

#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

namespace {

constexpr std::int64_t kSheetRows = 1'048'576;
constexpr std::int64_t kSheetCols = 16'384;

// "B3" into 0-based column and row; a reference without a row ("B") gives only the column.
bool ParseReference(std::string_view ref, std::int64_t& row, std::int64_t& col, bool& hasRow) {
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
    hasRow = i > rowStart;
    if (hasRow && r < 1) return false;
    col = c - 1;
    if (hasRow) row = r - 1;
    return true;
}

// More than 7 digits are refused before any arithmetic; the 1-based value must lie in 1 to
// 1,048,576.
bool ParseRowNumber(std::string_view text, std::int64_t& row) {
    if (text.empty() || text.size() > 7) return false;
    std::int64_t r = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        r = r * 10 + (ch - '0');
    }
    if (r < 1 || r > kSheetRows) return false;
    row = r - 1;
    return true;
}

}  // namespace

bool ReadInlineStrings(std::string_view sheetXml, const InlineCellSink& sink) {
    XmlScanner xml(sheetXml);
    // row starts at -1 so that a first row without a reference becomes row 0; col resets to -1 at
    // each row for the same reason.
    std::int64_t row = -1, col = -1;
    // The place of the open cell: a malformed part may open a row inside it.
    std::int64_t cellRow = 0, cellCol = 0;
    bool inInline = false, inText = false;
    int phonetic = 0;
    std::string text, attr;
    for (;;) {
        switch (xml.Next()) {
            case XmlToken::End:
                return true;
            case XmlToken::Error:
                return false;
            case XmlToken::Open: {
                const std::string_view name = xml.Name();
                if (name == "row") {
                    if (xml.Attribute("r", attr)) {
                        if (!ParseRowNumber(attr, row)) return false;
                    } else {
                        ++row;
                    }
                    col = -1;
                } else if (name == "c") {
                    bool hasRow = false;
                    if (xml.Attribute("r", attr)) {
                        // A reference without a row keeps the current row and sets only the
                        // column.
                        if (!ParseReference(attr, row, col, hasRow)) return false;
                    } else {
                        ++col;
                    }
                    // Catches a cell that comes before any row, and a column pushed past the limit
                    // by ++col.
                    if (row < 0 || row >= kSheetRows || col < 0 || col >= kSheetCols) return false;
                    cellRow = row;
                    cellCol = col;
                    inInline = xml.Attribute("t", attr) && attr == "inlineStr";
                    text.clear();
                } else if (name == "rPh") {
                    ++phonetic;
                } else if (name == "t" && inInline && phonetic == 0) {
                    inText = true;
                }
                break;
            }
            case XmlToken::Close: {
                const std::string_view name = xml.Name();
                if (name == "t") {
                    inText = false;
                } else if (name == "rPh") {
                    if (phonetic > 0) --phonetic;
                } else if (name == "c") {
                    // The cell is reported at the place where it opened, even if a row opened
                    // inside it has moved row and col.
                    if (inInline) {
                        sink(static_cast<std::int32_t>(cellRow), static_cast<std::int32_t>(cellCol),
                             std::move(text));
                        text.clear();
                    }
                    inInline = false;
                    inText = false;
                } else if (name == "sheetData") {
                    return true;
                }
                break;
            }
            case XmlToken::Text:
                if (inText) xml.AppendText(text);
                break;
        }
    }
}

}  // namespace pellora::workbook
