/*
 * Decodes the `_xHHHH_` escapes that xlsx stores in cell text, writing each named UTF-16 unit as
 * UTF-8. AppendUnescapedText walks the text from one underscore to the next. It joins a high and a
 * low surrogate escape into one character and maps lone surrogates and U+0000 to U+FFFD.
 * UnescapeTextFrom applies it in place to the tail of a string.
 */
#include "platform/workbook/xlsx_text.h"

#include <cstdint>

#include "platform/cp949.h"

namespace pellora::workbook {

namespace {

constexpr std::size_t kEscapeSize = 7;  // "_xHHHH_"

// The UTF-16 unit of the escape at text[at]; false when there is none there.
bool Escape(std::string_view text, std::size_t at, std::uint32_t& unit) {
    // The caller has found the underscore at text[at], and the size check keeps at + 6 inside
    // text. Only a lowercase x is taken; the hex digits may be either case.
    if (text.size() - at < kEscapeSize || text[at + 1] != 'x' || text[at + 6] != '_') return false;
    unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const char c = text[i];
        std::uint32_t d;
        if (c >= '0' && c <= '9') {
            d = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
        // Four digits build the unit: "_x00e9_" gives 0xE9.
        unit = unit * 16 + d;
    }
    return true;
}

}  // namespace

void AppendUnescapedText(std::string_view text, std::string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find('_', i);
        if (at == std::string_view::npos) break;
        std::uint32_t unit = 0;
        if (!Escape(text, at, unit)) {
            // Not an escape: the text through this underscore is copied and the search resumes
            // after it, so "__x0041_" still decodes its second part to "A".
            out.append(text.substr(i, at + 1 - i));
            i = at + 1;
            continue;
        }
        out.append(text.substr(i, at - i));
        i = at + kEscapeSize;
        std::uint32_t low = 0;
        // A high surrogate joins the escape right after it only when that one is a low surrogate:
        // "_xD83D__xDE00_" gives 0x1F600. Otherwise the following escape is decoded in the next
        // round on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] == '_' &&
            Escape(text, i, low) && low >= 0xDC00 && low <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += kEscapeSize;
        } else if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF)) {
            unit = 0xFFFD;
        }
        cp949::AppendUtf8(out, unit);
    }
    out.append(text.substr(i));
}

void UnescapeTextFrom(std::string& text, std::size_t from) {
    // Text before the first "_x" is left as it is; only the tail from there is rebuilt.
    const std::size_t first = text.find("_x", from);
    if (first == std::string::npos) return;
    // The decoded text is never longer than its escapes (three bytes at most for seven).
    std::string tail;
    AppendUnescapedText(std::string_view(text).substr(first), tail);
    text.replace(first, std::string::npos, tail);
}

}  // namespace pellora::workbook
