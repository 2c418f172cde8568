/*
 * Plain byte-level text helpers for building send lists. They parse a saturating leading integer,
 * drop record delimiter bytes, detect control bytes and bare LFs, replace substrings, blank out
 * line breaks and group phone digits for display. Each works on raw bytes and returns a new
 * string, except ReplaceAll, which edits in place.
 */
#include "client/sending/send_text_rules.h"

#include <algorithm>
#include <climits>

namespace pellora::send_rules {

int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at INT_MAX plus one keeps the sum from overflowing and still lets "-2147483648"
        // give INT_MIN exactly. For example, "-99999999999" clamps to 2147483648 and returns
        // INT_MIN, and "+99999999999" returns INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string WithoutRecordBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\x00' && c != '\x02' && c != '\x04') out.push_back(c);
    }
    return out;
}

bool HasControlByte(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) return true;
    }
    return false;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    std::size_t pos = text.find(what);
    // With no match the text is left untouched and nothing is allocated.
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + with.size());
    std::size_t from = 0;
    while (pos != std::string::npos) {
        out.append(text, from, pos - from);
        out.append(with);
        from = pos + what.size();
        // The search resumes past the replaced occurrence, so "aaaa" with "aa" replaced by "a"
        // gives "aa", not "a".
        pos = text.find(what, from);
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

std::string CrLfToBlanks(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '\r' && out[i + 1] == '\n') {
            out[i] = ' ';
            out[i + 1] = ' ';
            // Skips the LF just blanked so it cannot start another pair.
            ++i;
        }
    }
    return out;
}

std::string LfToBlanks(std::string_view text) {
    std::string out;
    // Each LF grows by one byte, becoming two blanks.
    out.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (const char c : text) {
        if (c == '\n') {
            out.append("  ");
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool HasLoneLf(std::string_view text) {
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
        // An LF at position 0 has no CR before it, so it counts as lone.
        if (i == 0 || text[i - 1] != '\r') return true;
    }
    return false;
}

std::string PreviewPhone(std::string_view phone) {
    std::string out;
    // For example, "01012345678" shows as "010-1234-5678" and "0212345678" as "021-234-5678".
    if (phone.size() == 11) {
        out.reserve(13);
        out.append(phone.substr(0, 3)).append("-").append(phone.substr(3, 4)).append("-");
        out.append(phone.substr(7, 4));
    } else if (phone.size() == 10) {
        out.reserve(12);
        out.append(phone.substr(0, 3)).append("-").append(phone.substr(3, 3)).append("-");
        out.append(phone.substr(6, 4));
    } else {
        out.assign(phone);
    }
    return out;
}

std::string Decimal(long long value) { return std::to_string(value); }

}  // namespace pellora::send_rules
