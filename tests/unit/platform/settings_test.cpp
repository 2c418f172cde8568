/*
 * Tests the settings read from PELLORA_ environment variables: the fixed defaults when a variable
 * is unset, and which values override them.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"

namespace pellora::settings {
namespace {

using test::ScopedEnv;

TEST(Settings, Defaults) {
    const std::vector<std::string> names = {
        "PELLORA_SERVICE_HOST", "PELLORA_UPDATE_HOST", "PELLORA_HOME_HOST",   "PELLORA_WEB_PORT",
        "PELLORA_LOGIN_PORT",   "PELLORA_SEND_PORT",   "PELLORA_UPDATE_PORT", "PELLORA_UI_TRACE"};
    // Each guard unsets one variable for the whole test and restores it when the vector is
    // destroyed at the end of the test.
    std::vector<std::unique_ptr<ScopedEnv>> unset;
    for (const auto& n : names) unset.push_back(std::make_unique<ScopedEnv>(n, std::nullopt));
    EXPECT_EQ(ServiceHost(), "127.0.0.1");
    EXPECT_EQ(UpdateHost(), "127.0.0.1");
    EXPECT_EQ(HomeHost(), "127.0.0.1");
    EXPECT_EQ(WebPort(), 80);
    EXPECT_EQ(LoginPort(), 40001);
    EXPECT_EQ(SendPort(), 40000);
    EXPECT_EQ(UpdatePort(), 80);
    EXPECT_EQ(UiTraceFile(), "");
}

TEST(Settings, Overrides) {
    ScopedEnv host("PELLORA_SERVICE_HOST", "127.0.0.7");
    // An empty value counts as unset, so HomeHost keeps its default.
    ScopedEnv emptyHost("PELLORA_HOME_HOST", "");
    EXPECT_EQ(ServiceHost(), "127.0.0.7");
    EXPECT_EQ(HomeHost(), "127.0.0.1");
    struct Case {
        const char* value;
        int expected;
    };
    // Only whole decimal numbers from 1 to 65535 are taken. Zero, values out of range, signs,
    // leading or trailing characters, empty text and a number too large for any integer all fall
    // back to the default 40001.
    for (const Case& c : std::vector<Case>{{"8080", 8080},
                                           {"1", 1},
                                           {"65535", 65535},
                                           {"0", 40001},
                                           {"65536", 40001},
                                           {"-5", 40001},
                                           {"80x", 40001},
                                           {" 80", 40001},
                                           {"", 40001},
                                           {"99999999999999999999", 40001}}) {
        ScopedEnv port("PELLORA_LOGIN_PORT", c.value);
        EXPECT_EQ(LoginPort(), c.expected) << c.value;
    }
}

}  // namespace
}  // namespace pellora::settings
