#pragma once
// Work that would stop the windows (a web request) run on a worker thread while the window
// thread waits for it as a modal wait does.

#include <chrono>
#include <functional>

namespace pellora {

/// How long a wait runs before the wait cursor shows.
inline constexpr std::chrono::milliseconds kWaitCursorDelay{300};

/// Runs work on a worker thread and returns on the calling (window) thread once it has ended,
/// rethrowing what it threw. Meanwhile the windows paint and their timers and sockets run, the
/// input to every window already on screen is held (WxInputHold), the wait cursor shows past
/// kWaitCursorDelay, and tick runs on the calling thread after every round of events. A window
/// destroyed meanwhile is deleted only after the wait has returned: the code that waited may
/// belong to it and goes on to its end with the window still in memory. A wait
/// begun by a handler during another wait ends first: each wait dispatches until its own work
/// has ended, so nested waits return in the order they were called in reverse.
void WaitForWorker(const std::function<void()>& work, const std::function<void()>& tick = {});

/// True while the window thread is inside WaitForWorker (for code that must not step in
/// between a request and its reply, such as a test driving a window).
bool WaitingForWorker();

}  // namespace pellora
