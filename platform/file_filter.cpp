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

// The patterns of a piece, trimmed and joined with ';', the empty ones left out.
std::string Patterns(std::string_view piece) {
    std::string out;
    for (std::string_view pattern : Split(piece, ';')) {
        pattern = Trimmed(pattern);
        if (pattern.empty()) continue;
        if (!out.empty()) out += ';';
        out += pattern;
    }
    return out;
}

}  // namespace

std::string ToolkitFileFilter(const std::string& filter) {
    const std::vector<std::string_view> pieces = Split(filter, '|');
    std::string out;
    // A lone last piece is a description without patterns: the loop leaves it out.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const std::string patterns = Patterns(pieces[i + 1]);
        if (patterns.empty()) continue;
        if (!out.empty()) out += '|';
        const std::string_view description = Trimmed(pieces[i]);
        out += description.empty() ? std::string_view(patterns) : description;
        out += '|';
        out += patterns;
    }
    return out.empty() ? std::string("*") : out;
}

}  // namespace pellora
