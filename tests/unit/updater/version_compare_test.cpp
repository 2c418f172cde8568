/*
 * Tests VersionNumber, which turns a version text into one int32 by joining its digits, and
 * CompareVersion, which uses those numbers to decide between UpdateDue, Current and Refused.
 */
#include "updater/version_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace pellora::updater {
namespace {

TEST(VersionCompareTest, NumbersLoseTheirDots) {
    // Leading spaces and a sign are accepted, and reading stops at the first character that is
    // neither a digit nor a dot ("-bet" adds nothing). Text with no digits gives 0. Overlong
    // numbers clamp to INT32_MAX or INT32_MIN.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"1.0.0", 100},
        {"1.0.10", 1010},
        {"1.1.0", 110},
        {"2.0", 20},
        {"1.0.6-bet", 106},
        {"", 0},
        {"abc", 0},
        {"  1.2", 12},
        {"-1.0", -10},
        {"+1.5", 15},
        {"0.0", 0},
        {"00", 0},
        {"999999999", 999999999},
        {"99999999999999", 2147483647},  // saturates instead of overflowing
        {"-99999999999999", -2147483647 - 1},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(VersionNumber(text), number);
    }
}

TEST(VersionCompareTest, DecidesByWholeNumbers) {
    struct Case {
        const char* offered;
        const char* installed;
        VersionDecision decision;
    };
    // Only a strictly greater offered number is due. The text "0" is refused, while "00", "0.0"
    // and "" also give 0 but count as Current, so refusal goes by the text rather than the number.
    const Case cases[] = {
        {"1.0.6", "1.0.5", VersionDecision::UpdateDue},
        {"1.0.5", "1.0.5", VersionDecision::Current},
        {"1.0.4", "1.0.5", VersionDecision::Current},
        {"1.0.10", "1.1.0", VersionDecision::UpdateDue},  // 1010 > 110
        {"2.0", "1.0.0", VersionDecision::Current},       // 20 < 100
        {"1.0.1", "1.0.0", VersionDecision::UpdateDue},   // missing record: default 1.0.0
        {"1.0.1", "", VersionDecision::UpdateDue},        // empty record counts as 0
        {"0", "", VersionDecision::Refused},
        {"0", "1.0.0", VersionDecision::Refused},
        {"00", "", VersionDecision::Current},  // 0 is not greater than 0
        {"0.0", "1.0.0", VersionDecision::Current},
        {"", "1.0.0", VersionDecision::Current},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        EXPECT_EQ(CompareVersion(c.offered, c.installed), c.decision)
            << c.offered << " vs " << c.installed;
    }
}

}  // namespace
}  // namespace pellora::updater
