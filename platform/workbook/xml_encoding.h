#pragma once
// XML parts stored in UTF-16, read as the UTF-8 the scanner takes.

#include <string>
#include <string_view>

namespace pellora::workbook {

/// The UTF-16 form of an XML part: "UTF-16LE" or "UTF-16BE" when it starts with that form's
/// byte-order mark or, without one, with "<" as a 16-bit unit (an encoding declaration);
/// empty for UTF-8 and anything else.
std::string_view Utf16Form(std::string_view part);

/// An XML part in the given UTF-16 form converted through the system's converter, its
/// byte-order mark dropped, into utf8; false when it does not convert whole.
bool Utf16ToUtf8(std::string_view part, std::string_view form, std::string& utf8);

}  // namespace pellora::workbook
