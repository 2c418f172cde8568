/*
 * Parses the way atoi does: white space, an optional sign, then digits into a 64-bit value that is
 * capped while it grows, so overflow never happens and the result is clamped to the 32-bit range.
 */
#include "updater/atoi_rules.h"

#include <cstdint>
#include <limits>

namespace pellora::updater {

std::int32_t AtoiSaturated(std::string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at kMax + 1 still lets negation give exactly kMin: "-2147483648" answers kMin,
        // while "2147483648" and every longer digit string clamp to kMax.
        if (value > kMax + 1) value = kMax + 1;  // stays past either limit
    }
    if (negative) value = -value;
    if (value > kMax) return static_cast<std::int32_t>(kMax);
    if (value < kMin) return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(value);
}

}  // namespace pellora::updater
