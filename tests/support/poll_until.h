#pragma once
// Waits on a condition outside the toolkit's events (another process, a file, a thread).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "tests/support/wx/wait_report.h"

namespace pellora::test {

/// Checks done() every few milliseconds until it holds; fails, naming what it waited for, when
/// bound passes first. While it waits, what is the running test's reported wait.
[[nodiscard]] inline ::testing::AssertionResult PollUntil(
    std::string_view what, const std::function<bool()>& done,
    std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    const WaitScope scope(what);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return ::testing::AssertionFailure()
                   << "waited " << bound.count() << " ms for " << what << ", in vain";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pellora::test
