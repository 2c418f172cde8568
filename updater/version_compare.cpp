/*
 * Turns dotted version strings into single integers by dropping every dot and reading the rest
 * with saturated atoi rules, then decides whether the offered version is refused, due or current.
 */
#include "updater/version_compare.h"

#include <string>

#include "updater/atoi_rules.h"

namespace pellora::updater {

std::int32_t VersionNumber(std::string_view version) {
    std::string digits;
    digits.reserve(version.size());
    for (char c : version) {
        if (c != '.') digits.push_back(c);
    }
    return AtoiSaturated(digits);
}

VersionDecision CompareVersion(std::string_view offered, std::string_view installed) {
    // Only the exact text "0" is refused; "0.0" becomes 0 and compares like any other number.
    if (offered == "0") return VersionDecision::Refused;
    // Example: "1.2.10" reads as 1210 and "1.3" as 13, so the former counts as newer.
    return VersionNumber(offered) > VersionNumber(installed) ? VersionDecision::UpdateDue
                                                             : VersionDecision::Current;
}

}  // namespace pellora::updater
