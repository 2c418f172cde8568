#pragma once
// The heading text of a report list: "title,width;title,format,width;..." into columns.

#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/// Alignment of a report column.
enum class ReportAlign { Left, Centre, Right };

/// One column of a heading text.
struct ReportHeading {
    std::string title;                      ///< everything before the entry's first ","
    ReportAlign align = ReportAlign::Left;  ///< format 1 centre, 2 right, otherwise left
    int width = 1;                          ///< pixels, at least 1
};

/// The columns of a heading text, in order. Entries are separated by ";"; an entry without ","
/// ends the text (the entries after it are ignored).
std::vector<ReportHeading> ParseReportHeadings(std::string_view text);

/// The decimal value at the start of text (leading blanks and one sign allowed, 0 when there
/// are no digits; saturates instead of overflowing).
int LeadingDecimal(std::string_view text);

}  // namespace pellora
