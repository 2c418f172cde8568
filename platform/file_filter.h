#pragma once
// The file-type list of an open-file dialog, from the "description|patterns|..." form.

#include <string>
#include <string_view>

namespace pellora {

/// How an open-file dialog's patterns match names.
enum class PatternCase {
    Blind,      ///< in any case of their letters, as the Windows dialogs match names
    AsWritten,  ///< letter for letter, for a check that is itself case-sensitive
};

/// The filter in the toolkit's "description|patterns|description|patterns" form. filter is a
/// list of "description|patterns" pairs (UTF-8), patterns separated by ';' ("*.xls;*.xlsx").
/// Blanks around every piece and every pattern are dropped, and so are empty patterns; a pair
/// without a pattern (a trailing description included) is left out; trailing '|' end the list;
/// an empty description is its patterns.
/// Under PatternCase::Blind every pattern is made case-blind (CaseBlindPattern); under
/// AsWritten the patterns stay as written. A filter with no pair left gives "*": every file.
std::string ToolkitFileFilter(const std::string& filter,
                              PatternCase patternCase = PatternCase::Blind);

/// A shell pattern that matches the names pattern matches in any case of their ASCII letters:
/// each letter becomes a set of its two cases ("*.jpg" gives "*.[jJ][pP][gG]"), and the
/// letters of a set of its own gain their other case. Other characters stay as they are.
std::string CaseBlindPattern(std::string_view pattern);

}  // namespace pellora
