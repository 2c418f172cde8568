#pragma once
// Runs the toolkit's events until a condition holds, within a bound.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/wx/wait_report.h"

namespace pellora::test {

/// Whether a pump also runs the idle handlers (where command enabling and similar updates run).
enum class IdleTime { Skip, Run };

/// How long a window test waits for a condition before it fails the wait.
inline constexpr std::chrono::milliseconds kWaitBound = std::chrono::seconds(30);

namespace detail {

inline bool PumpLoop(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                     IdleTime idle) {
    std::unique_ptr<wxEventLoopBase> own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (wxEventLoopBase::GetActive() == nullptr) {
        own.reset(new wxGUIEventLoop);
        activate.reset(new wxEventLoopActivator(own.get()));
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        wxTheApp->ProcessPendingEvents();
        if (idle == IdleTime::Run) wxTheApp->ProcessIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        wxEventLoopBase::GetActive()->DispatchTimeout(10);
    }
}

}  // namespace detail

/// Dispatches events until done() holds; fails, naming what it waited for, when bound passes
/// first. While it waits, what is the running test's reported wait (see wait_report.h).
[[nodiscard]] inline ::testing::AssertionResult PumpUntil(
    std::string_view what, const std::function<bool()>& done,
    std::chrono::milliseconds bound = kWaitBound, IdleTime idle = IdleTime::Skip) {
    const WaitScope scope(what);
    if (detail::PumpLoop(done, bound, idle)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "waited " << bound.count() << " ms for " << what << ", in vain";
}

/// PumpUntil with the idle handlers run after every round.
[[nodiscard]] inline ::testing::AssertionResult PumpUntilIdle(
    std::string_view what, const std::function<bool()>& done,
    std::chrono::milliseconds bound = kWaitBound) {
    return PumpUntil(what, done, bound, IdleTime::Run);
}

/// Dispatches events until done() holds or timeout passes; true when done() held. For the
/// benchmark's loops: a test names what it waits for with the overload above.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10),
                      IdleTime idle = IdleTime::Skip) {
    return detail::PumpLoop(done, timeout, idle);
}

/// PumpUntil with the idle handlers run after every round.
inline bool PumpUntilIdle(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return detail::PumpLoop(done, timeout, IdleTime::Run);
}

/// Waits until the display has answered every request made so far and the toolkit has
/// delivered every event that followed (what a shown, resized or destroyed window sends), the
/// idle handlers included when idle says so.
[[nodiscard]] ::testing::AssertionResult Settle(IdleTime idle = IdleTime::Skip);

/// Waits until window is shown on the display (mapped) and every event that follows is
/// delivered.
[[nodiscard]] ::testing::AssertionResult WaitShown(wxWindow* window);

/// Destroys window (a null one is none) and waits until it is deleted and every event that
/// follows is delivered.
[[nodiscard]] ::testing::AssertionResult DestroyAndWait(wxWindow* window);

}  // namespace pellora::test
