#pragma once
// The cells of one worksheet part of an xlsx package, in every form a writer may store them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pellora::workbook {

class ReadProgress;

/// How a stored cell holds its value (the cell's `t` attribute).
enum class XlsxValueType : std::uint8_t {
    Number,        ///< no `t`, or "n": the value is a number
    SharedString,  ///< "s": the value is a shared-string index
    FormulaText,   ///< "str": a formula's text result
    InlineString,  ///< "inlineStr": the text is in the cell's `is` element
    Boolean,       ///< "b": "1" or "0"
    Error,         ///< "e": an error value
    Date           ///< "d": an ISO 8601 date, time or date and time
};

/// One stored cell: 0-based row and column, its format index, and its value as stored (UTF-8,
/// entities decoded, line ends read as LF; the runs of a rich text joined, phonetic hints left
/// out; a text's `_xHHHH_` escapes decoded).
struct XlsxCell {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::uint32_t xf = 0;
    XlsxValueType type = XlsxValueType::Number;
    bool formula = false;  ///< holds a formula
    std::string value;     ///< the `v` element's text, or the inline string
};

/// Called for each cell that holds a value, in document order; returning false stops the read.
using XlsxCellSink = std::function<bool(const XlsxCell& cell)>;

/// Reads the cells of worksheet XML. Cells and rows without a reference take the place after
/// the previous one. Empty text when the part was read whole (or the sink stopped it), else why
/// it cannot be read: malformed XML, a position outside the sheet, an unknown value type. The
/// bytes read are told to progress (when given) as the read goes on.
std::string ReadXlsxSheet(std::string_view sheetXml, const XlsxCellSink& sink,
                          ReadProgress* progress = nullptr);

}  // namespace pellora::workbook
