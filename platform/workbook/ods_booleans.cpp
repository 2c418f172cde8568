/*
 * Reads content.xml of an ODS package and reports boolean cells, and formula cells with string
 * results, at every position their repeat counts cover. depth separates top-level tables (sheets)
 * from tables nested in cells. row and col track the place within the current sheet, and a row's
 * repeat count is applied when the row closes.
 */
#include "platform/workbook/ods_booleans.h"

#include <charconv>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <string>
#include <vector>

#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

namespace {

constexpr std::int64_t kSheetRows = 1'048'576;
constexpr std::int64_t kSheetCols = 16'384;

// A missing, non-numeric or below-1 count reads as 1, and a large count is clamped to the number
// of cells in a sheet.
std::int64_t Repeat(const XmlScanner& xml, std::string_view attribute) {
    std::string text;
    if (!xml.Attribute(attribute, text)) return 1;
    std::int64_t n = 1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || n < 1) return 1;
    return std::min<std::int64_t>(n, kSheetRows * kSheetCols);
}

}  // namespace

bool ReadOdsBooleans(std::string_view bytes, const OdsBoolSink& sink) {
    std::vector<unsigned char> buffer;
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        if (!archive.read_file_entry("content.xml", buffer)) return false;
    } catch (const orcus::zip_error&) {
        return false;
    }
    const std::string_view content(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    // When neither word appears in the content there is nothing to report, so the XML is not
    // scanned.
    if (content.find("boolean") == std::string_view::npos &&
        content.find("string-value") == std::string_view::npos) {
        return true;
    }
    XmlScanner xml(content);
    std::int64_t sheet = -1, row = 0, col = 0, rowRepeat = 1;
    int depth = 0;  // tables inside cells (subtables) are not sheets
    std::string type, value, formula;
    for (;;) {
        switch (xml.Next()) {
            case XmlToken::End:
                return true;
            case XmlToken::Error:
                return false;
            case XmlToken::Open: {
                const std::string_view name = xml.Name();
                if (name == "table") {
                    // Only an outermost table starts a new sheet, so sheet is at least 0 wherever
                    // depth is 1.
                    if (++depth == 1) {
                        ++sheet;
                        row = 0;
                    }
                } else if (depth == 1 && name == "table-row") {
                    rowRepeat = Repeat(xml, "number-rows-repeated");
                    col = 0;
                } else if (depth == 1 && (name == "table-cell" || name == "covered-table-cell")) {
                    const std::int64_t repeat = Repeat(xml, "number-columns-repeated");
                    const bool typed = xml.Attribute("value-type", type);
                    // A boolean cell needs its boolean-value, and a formula string cell needs both
                    // formula and string-value; either one fills value.
                    const bool isBool =
                        typed && type == "boolean" && xml.Attribute("boolean-value", value);
                    const bool isFormulaText = typed && type == "string" &&
                                               xml.Attribute("formula", formula) &&
                                               xml.Attribute("string-value", value);
                    if (isBool || isFormulaText) {
                        // A boolean is true for "true" or "1"; formula cells pass false together
                        // with their text.
                        const bool b = isBool && (value == "true" || value == "1");
                        // A cell repeated 3 times in a row repeated 2 times is reported at 6
                        // positions, clipped at the sheet's edge.
                        for (std::int64_t r = row; r < row + rowRepeat && r < kSheetRows; ++r) {
                            for (std::int64_t c = col; c < col + repeat && c < kSheetCols; ++c) {
                                sink(static_cast<std::size_t>(sheet), static_cast<std::int32_t>(r),
                                     static_cast<std::int32_t>(c), b,
                                     isFormulaText ? &value : nullptr);
                            }
                        }
                    }
                    // Every cell advances the column, whether or not it was reported, so later
                    // cells keep their places.
                    col += repeat;
                }
                break;
            }
            case XmlToken::Close:
                if (xml.Name() == "table") {
                    --depth;
                } else if (depth == 1 && xml.Name() == "table-row") {
                    // Rows advance by their repeat count only when they close, so every cell in a
                    // row uses the row's starting index.
                    row += rowRepeat;
                    rowRepeat = 1;
                }
                break;
            case XmlToken::Text:
                break;
        }
    }
}

}  // namespace pellora::workbook
