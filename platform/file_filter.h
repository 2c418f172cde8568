#pragma once
// The file-type list of an open-file dialog, from the "description|patterns|..." form.

#include <string>

namespace pellora {

/// The filter in the toolkit's "description|patterns|description|patterns" form. filter is a
/// list of "description|patterns" pairs (UTF-8), patterns separated by ';' ("*.xls;*.xlsx").
/// Blanks around every piece and every pattern are dropped, and so are empty patterns; a pair
/// without a pattern (a trailing description included) is left out; trailing '|' end the list;
/// an empty description is its patterns.
/// A filter with no pair left gives "*": every file.
std::string ToolkitFileFilter(const std::string& filter);

}  // namespace pellora
