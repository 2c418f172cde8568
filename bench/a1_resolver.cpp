/*
 * Turns A1 text from liborcus' import into zero-based positions: resolve_address parses one cell,
 * and resolve_range splits at the first colon and parses both ends, a lone cell becoming a
 * one-cell range. Both put sheet 0 and throw std::invalid_argument on anything else.
 */
#include "a1_resolver.h"

#include <stdexcept>
#include <string>

namespace pellora::bench {

namespace ss = orcus::spreadsheet;

namespace {

// "B3" or "$B$3" into 0-based row and column.
ss::src_address_t Address(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    ss::col_t col = 0;
    const std::size_t letters = i;
    while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z' && col <= 16'384) {
        col = col * 26 + (text[i++] - 'A' + 1);
    }
    if (i < text.size() && text[i] == '$') ++i;
    ss::row_t row = 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && row <= 1'048'576) {
        row = row * 10 + (text[i++] - '0');
    }
    // Rejects a missing letter or digit run, lowercase letters and any trailing text. For example,
    // "$B$3" gives column 2 and row 3, returned as {0, 2, 1}, and "AA" counts as 1 × 26 + 1 = 27.
    if (i == letters || i == digits || i != text.size() || col < 1 || row < 1) {
        throw std::invalid_argument("not an A1 address: " + std::string(text));
    }
    return {0, row - 1, col - 1};
}

}  // namespace

ss::src_address_t A1Resolver::resolve_address(std::string_view address) { return Address(address); }

ss::src_range_t A1Resolver::resolve_range(std::string_view range) {
    const std::size_t colon = range.find(':');
    if (colon == std::string_view::npos) {
        const ss::src_address_t cell = Address(range);
        return {cell, cell};
    }
    return {Address(range.substr(0, colon)), Address(range.substr(colon + 1))};
}

}  // namespace pellora::bench
