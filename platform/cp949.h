#pragma once
// CP949 text codec: every text below the widgets is a std::string of CP949 bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora::cp949 {

/// UTF-8 to CP949. Characters CP949 cannot hold become "?"; invalid UTF-8 bytes become "?" too.
std::string FromUtf8(std::string_view utf8);

/// CP949 to UTF-8. Invalid or truncated byte sequences become U+FFFD; never returns empty for a
/// non-empty input.
std::string ToUtf8(std::string_view cp949);

/// Appends the UTF-8 bytes of the code point cp to out.
void AppendUtf8(std::string& out, char32_t cp);

/// True when every character of the UTF-8 text is representable in CP949.
bool Encodable(std::string_view utf8);

/// Length in bytes of the CP949 character starting at text[pos] (1 or 2; 1 for a lone lead byte
/// at the end of the text).
std::size_t CharLength(std::string_view text, std::size_t pos);

/// The longest prefix of whole characters that is at most maxBytes long.
std::string_view CutBytes(std::string_view text, std::size_t maxBytes);

/// Byte count with each CR LF pair counted as one byte (message length rule).
std::size_t MessageLength(std::string_view text);

/// The longest prefix of whole characters whose MessageLength is at most maxBytes (a CR LF pair
/// is never split).
std::string_view CutMessage(std::string_view text, std::size_t maxBytes);

/// Every LF not preceded by CR becomes CR LF (text read from a GTK control).
std::string LfToCrLf(std::string_view text);

/// Every CR LF becomes LF.
std::string CrLfToLf(std::string_view text);

}  // namespace pellora::cp949
