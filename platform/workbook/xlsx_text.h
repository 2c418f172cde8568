#pragma once
// The escapes of xlsx cell texts.

#include <string>
#include <string_view>

namespace pellora::workbook {

/// Appends a text as an xlsx part stores it (UTF-8, entities already decoded) to out with each
/// `_xHHHH_` escape (exactly "_x", four hex digits, "_") turned into the UTF-16 unit it names,
/// as UTF-8: "_x000D_" is a CR, "_x005F_" an underscore; a surrogate pair of two escapes is one
/// character, a lone surrogate or "_x0000_" U+FFFD. Anything else stays as it is.
void AppendUnescapedText(std::string_view text, std::string& out);

/// Decodes the escapes of text from byte from on, as AppendUnescapedText does, in place.
void UnescapeTextFrom(std::string& text, std::size_t from);

}  // namespace pellora::workbook
