/*
 * Tests that ChooseX11Backend sets the toolkit backend variable to "x11" whatever it held before,
 * from unset or empty to lists and the wildcard.
 */
#include "platform/toolkit_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/scoped_env.h"

namespace pellora {
namespace {

TEST(ToolkitBackend, X11WhateverTheUserChose) {
    struct Case {
        std::optional<std::string> before;  // nullopt: not set
        std::string after;
    };
    const Case cases[] = {
        {std::nullopt, "x11"},  {std::string(), "x11"}, {"wayland", "x11"},
        {"wayland,x11", "x11"}, {"x11,wayland", "x11"}, {"*", "x11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("(unset)"));
        // The guard sets the starting value and restores the user's own value after each case.
        const test::ScopedEnv env(kToolkitBackendVariable, c.before);
        ChooseX11Backend();
        const char* now = std::getenv(kToolkitBackendVariable);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(std::string(now), c.after);
    }
}

}  // namespace
}  // namespace pellora
