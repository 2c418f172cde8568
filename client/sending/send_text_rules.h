#pragma once
// Small text rules of the send-list build: leading numbers, record bytes, line breaks, the
// preview's phone form.

#include <string>
#include <string_view>

namespace pellora::send_rules {

/// The decimal integer the text starts with (leading blanks and one sign allowed, digits up to
/// the first other character); 0 when it starts otherwise. Saturates at the int range.
int LeadingNumber(std::string_view text);

/// The text without the bytes 0x00, 0x02 and 0x04 (they delimit the send records).
std::string WithoutRecordBytes(std::string_view text);

/// True when the text holds a byte below 0x20.
bool HasControlByte(std::string_view text);

/// Replaces every occurrence of what in text by with (left to right, not re-scanned).
void ReplaceAll(std::string& text, std::string_view what, std::string_view with);

/// Every CR LF pair shown as two blanks.
std::string CrLfToBlanks(std::string_view text);

/// Every LF shown as two blanks. For a text in which every LF follows a CR, the LF form of it
/// (cp949::CrLfToLf) gives its CrLfToBlanks this way.
std::string LfToBlanks(std::string_view text);

/// True when the text holds an LF that does not follow a CR.
bool HasLoneLf(std::string_view text);

/// The phone as the preview shows it: 11 bytes as 3-4-4, 10 bytes as 3-3-4, else unchanged.
std::string PreviewPhone(std::string_view phone);

/// Decimal text of a number.
std::string Decimal(long long value);

}  // namespace pellora::send_rules
