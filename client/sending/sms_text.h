#pragma once
// The SMS text's byte rule and the escaping of saved messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

/// Largest byte count of an SMS text (each CR LF counts one byte).
inline constexpr std::size_t kSmsLimit = 90;

/// The counter label for a byte count: "%d / 90 byte".
std::string SmsCounterText(std::size_t count);

/// What the counter does with a text (CP949 with CR LF line breaks).
struct SmsCheck {
    std::size_t count = 0;  ///< the text's byte count, each CR LF counting one
    bool over = false;      ///< the count passes the limit: the text must be cut
    std::string cut;        ///< when over: the longest whole-character prefix within the limit
};

/// Counts an SMS text and, past the limit, gives the text cut back to it.
SmsCheck CheckSmsText(std::string_view text);

/// The escaping of every saved message text before it is posted: CR LF becomes LF, then every
/// backslash is doubled, then every apostrophe gets a backslash before it.
std::string EscapeSavedMessage(std::string_view text);

}  // namespace pellora
