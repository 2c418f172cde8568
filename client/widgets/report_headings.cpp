/*
 * Splits a heading text into columns. Each ";" entry gives a title before its first ",", then
 * either a width or a format and a width, each read by LeadingDecimal. "Name,120;Size,2,60" gives
 * Name, left, 120 and Size, right, 60. A trailing ";" simply ends the loop, and an empty entry
 * stops it.
 */
#include "client/widgets/report_headings.h"

#include <climits>

namespace pellora {

int LeadingDecimal(std::string_view text) {
    std::size_t pos = 0;
    // Blanks here are the space and the tab to carriage-return range, so "  -42px" reads as -42.
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        // Holding the value at INT_MAX + 1 lets "-2147483648" come out exact, while larger
        // magnitudes saturate.
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
        ++pos;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::vector<ReportHeading> ParseReportHeadings(std::string_view text) {
    std::vector<ReportHeading> columns;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(';', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = text.substr(pos, end - pos);
        const std::size_t first = entry.find(',');
        if (first == std::string_view::npos) break;
        ReportHeading column;
        column.title = std::string(entry.substr(0, first));
        const std::string_view rest = entry.substr(first + 1);
        const std::size_t second = rest.find(',');
        int width = 0;
        if (second == std::string_view::npos) {
            width = LeadingDecimal(rest);
        } else {
            // Only the text before the second "," is the format, so "a,1,2,3" reads format 1 and
            // width 2.
            const int format = LeadingDecimal(rest.substr(0, second));
            column.align = format == 1   ? ReportAlign::Centre
                           : format == 2 ? ReportAlign::Right
                                         : ReportAlign::Left;
            width = LeadingDecimal(rest.substr(second + 1));
        }
        // Zero, negative or missing widths become 1.
        column.width = width < 1 ? 1 : width;
        columns.push_back(std::move(column));
        pos = end + 1;
    }
    return columns;
}

}  // namespace pellora
