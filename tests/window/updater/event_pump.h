#pragma once
// Runs the toolkit's events for a bounded time.

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <functional>
#include <memory>

namespace pellora::test {

/// Dispatches events until done() holds or timeout passes; true when done() held.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_ptr<wxEventLoopBase> own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (wxEventLoopBase::GetActive() == nullptr) {
        own.reset(new wxGUIEventLoop);
        activate.reset(new wxEventLoopActivator(own.get()));
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        wxEventLoopBase::GetActive()->DispatchTimeout(10);
    }
}

}  // namespace pellora::test
