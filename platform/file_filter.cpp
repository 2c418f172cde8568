#include "platform/file_filter.h"

#include <string_view>
#include <vector>

namespace pellora {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The same letter in the other case.
char OtherCase(char c) { return static_cast<char>(c ^ 0x20); }

// The patterns of a piece, trimmed and joined with ';', the empty ones left out; made
// case-blind when caseBlind is set.
std::string Patterns(std::string_view piece, bool caseBlind) {
    std::string out;
    for (std::string_view pattern : Split(piece, ';')) {
        pattern = Trimmed(pattern);
        if (pattern.empty()) continue;
        if (!out.empty()) out += ';';
        out += caseBlind ? CaseBlindPattern(pattern) : std::string(pattern);
    }
    return out;
}

}  // namespace

std::string CaseBlindPattern(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() * 4);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '[') {
            // A set of its own: its letters gain their other case. The set's first ']' (after
            // a leading '!' or '^') is a member, not its end; an unclosed '[' is a plain one.
            std::size_t end = i + 1;
            if (end < pattern.size() && (pattern[end] == '!' || pattern[end] == '^')) ++end;
            if (end < pattern.size() && pattern[end] == ']') ++end;
            end = pattern.find(']', end);
            if (end != std::string_view::npos) {
                out += pattern.substr(i, end - i);
                for (std::size_t k = i + 1; k < end; ++k) {
                    const char member = pattern[k];
                    if (!IsAsciiLetter(member)) continue;
                    if (k + 2 < end && pattern[k + 1] == '-' && IsAsciiLetter(pattern[k + 2])) {
                        // A range of letters gains the same range in the other case.
                        out += OtherCase(member);
                        out += '-';
                        out += OtherCase(pattern[k + 2]);
                        k += 2;
                    } else {
                        out += OtherCase(member);
                    }
                }
                out += ']';
                i = end + 1;
                continue;
            }
            out += "[[]";
        } else if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern.substr(i, 2);
            ++i;
        } else if (IsAsciiLetter(c)) {
            out += '[';
            out += c;
            out += OtherCase(c);
            out += ']';
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

std::string ToolkitFileFilter(const std::string& filter, PatternCase patternCase) {
    const std::vector<std::string_view> pieces = Split(filter, '|');
    std::string out;
    // A lone last piece is a description without patterns: the loop leaves it out.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const std::string patterns = Patterns(pieces[i + 1], patternCase == PatternCase::Blind);
        if (patterns.empty()) continue;
        if (!out.empty()) out += '|';
        const std::string_view description = Trimmed(pieces[i]);
        // An empty description shows the patterns as they were written.
        out += description.empty() ? Patterns(pieces[i + 1], false) : std::string(description);
        out += '|';
        out += patterns;
    }
    return out.empty() ? std::string("*") : out;
}

}  // namespace pellora
