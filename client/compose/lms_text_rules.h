#pragma once
// The byte rules of an LMS title and body.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

/// Largest byte count of an LMS title (each CR LF counts one byte).
inline constexpr std::size_t kLmsTitleLimit = 64;
/// Largest byte count of an LMS body (each CR LF counts one byte).
inline constexpr std::size_t kLmsBodyLimit = 2000;

/// What a limit does with a text (CP949 with CR LF line breaks).
struct LmsCheck {
    std::size_t count = 0;  ///< the text's byte count, each CR LF counting one
    bool over = false;      ///< the count passes the limit: the text must be cut
    std::string cut;        ///< when over: the longest whole-character prefix within the limit
};

/// Counts a text and, past limit, gives it cut back to the limit.
LmsCheck CheckLmsText(std::string_view text, std::size_t limit);

/// The body counter's label for a byte count: "%d / 2000 byte".
std::string LmsCounterText(std::size_t count);

}  // namespace pellora
