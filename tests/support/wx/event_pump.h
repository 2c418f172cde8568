#pragma once
// Runs the toolkit's events for a bounded time.

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <functional>
#include <memory>

namespace pellora::test {

/// Whether a pump also runs the idle handlers (where command enabling and similar updates run).
enum class IdleTime { Skip, Run };

/// Dispatches events until done() holds or timeout passes; true when done() held.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10),
                      IdleTime idle = IdleTime::Skip) {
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

/// Dispatches events for the given time.
inline void PumpFor(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time);
}

/// PumpUntil with the idle handlers run after every round.
inline bool PumpUntilIdle(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return PumpUntil(done, timeout, IdleTime::Run);
}

/// PumpFor with the idle handlers run after every round.
inline void PumpForIdle(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time, IdleTime::Run);
}

}  // namespace pellora::test
