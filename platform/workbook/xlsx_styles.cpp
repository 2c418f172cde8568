/*
 * Builds, for one styles part, two parallel lists with one flag per cellXfs format: whether its
 * number format shows a date or time, and whether it shows a boolean. A single pass over the
 * XmlScanner tokens gathers custom format codes by id from numFmt elements and looks up each cell
 * format's id among those gathered so far. A custom code is therefore found only when its numFmt
 * comes before the xf that uses it.
 */
#include "platform/workbook/xlsx_styles.h"

#include <charconv>
#include <string>
#include <unordered_map>

#include "platform/workbook/cell_text.h"
#include "platform/workbook/ooxml_namespaces.h"
#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

namespace {

// The numFmtId attribute as a number, or 0 when it is missing or does not parse: "164" gives 164,
// "x" gives 0.
unsigned FormatId(const XmlScanner& scan, std::string& attr) {
    unsigned id = 0;
    if (!scan.Attribute("numFmtId", attr)) return 0;
    const auto [end, ec] = std::from_chars(attr.data(), attr.data() + attr.size(), id);
    return ec == std::errc() ? id : 0;
}

}  // namespace

void ReadCellFormats(std::string_view xml, std::size_t maxCount, std::vector<bool>& dates,
                     std::vector<bool>& booleans) {
    std::unordered_map<unsigned, std::string> codes;
    dates.clear();
    booleans.clear();
    XmlScanner scan(xml);
    AcceptMainNamespaces(scan);
    bool inCellFormats = false;
    std::string attr;
    for (XmlToken t = scan.Next(); t != XmlToken::End && t != XmlToken::Error; t = scan.Next()) {
        const std::string_view name = scan.Name();
        if (t == XmlToken::Close) {
            if (name == "cellXfs") inCellFormats = false;
            continue;
        }
        if (t != XmlToken::Open) continue;
        if (name == "numFmt") {
            const unsigned id = FormatId(scan, attr);
            // Codes are taken only while fewer than maxCount are kept; until then a repeated id
            // replaces the earlier code.
            if (codes.size() < maxCount && scan.Attribute("formatCode", attr)) codes[id] = attr;
        } else if (name == "cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && name == "xf") {
            if (dates.size() >= maxCount) break;
            const unsigned id = FormatId(scan, attr);
            const auto code = codes.find(id);
            // An id with no gathered code, such as a built-in one, is passed with empty text.
            const std::string_view text =
                code == codes.end() ? std::string_view() : std::string_view(code->second);
            dates.push_back(IsDateFormat(id, text));
            booleans.push_back(IsBooleanFormat(text));
        }
    }
}

}  // namespace pellora::workbook
