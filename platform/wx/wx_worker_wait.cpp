#include "platform/wx/wx_worker_wait.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "platform/wx/wx_input_hold.h"

namespace pellora {
namespace {

// Longest sleep of one round while nothing happens: a missed wake-up costs no more than this.
constexpr std::chrono::milliseconds kRoundBound{50};

// How many waits the window thread is in.
int g_waits = 0;

/// Counts a wait while it lasts.
class WaitCount {
  public:
    WaitCount() { ++g_waits; }
    ~WaitCount() { --g_waits; }
    WaitCount(const WaitCount&) = delete;
    WaitCount& operator=(const WaitCount&) = delete;
};

/// The wait cursor from its Show until the end of the wait.
class WaitCursor {
  public:
    WaitCursor() = default;
    ~WaitCursor() {
        if (m_shown) wxEndBusyCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void Show() {
        if (m_shown) return;
        wxBeginBusyCursor();
        m_shown = true;
    }
    bool Shown() const { return m_shown; }

  private:
    bool m_shown = false;
};

/// Keeps the windows destroyed during the wait from being deleted before the wait returns: the
/// code that waits may belong to one of them. They are deleted as usual once it is over.
class DeferredDeletes {
  public:
    DeferredDeletes() = default;
    ~DeferredDeletes() {
        for (wxObject* object : m_held) {
            if (!wxTheApp->IsScheduledForDestruction(object))
                wxTheApp->ScheduleForDestruction(object);
        }
    }
    DeferredDeletes(const DeferredDeletes&) = delete;
    DeferredDeletes& operator=(const DeferredDeletes&) = delete;
    /// Takes over what was scheduled for deletion since the last call.
    void Take() {
        while (!wxPendingDelete.IsEmpty()) {
            wxObject* object = wxPendingDelete.GetFirst()->GetData();
            wxPendingDelete.DeleteObject(object);
            if (std::find(m_held.begin(), m_held.end(), object) == m_held.end()) {
                m_held.push_back(object);
            }
        }
    }

  private:
    std::vector<wxObject*> m_held;
};

}  // namespace

void WaitForWorker(const std::function<void()>& work, const std::function<void()>& tick) {
    // The worker's end; kept by both threads, so neither outlives what it reads.
    struct Outcome {
        std::atomic<bool> done{false};
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&work, outcome] {
        try {
            work();
        } catch (...) {
            outcome->error = std::current_exception();
        }
        outcome->done.store(true, std::memory_order_release);
        wxWakeUpIdle();  // the window thread's dispatch returns
    });
    {
        const WaitCount counted;
        DeferredDeletes deletes;
        const WxInputHold hold;
        WaitCursor cursor;
        // Called outside a running loop (a window's start-up), the wait runs one of its own.
        std::unique_ptr<wxEventLoopBase> own;
        std::unique_ptr<wxEventLoopActivator> activate;
        if (wxEventLoopBase::GetActive() == nullptr) {
            own = std::make_unique<wxGUIEventLoop>();
            activate = std::make_unique<wxEventLoopActivator>(own.get());
        }
        deletes.Take();
        while (!outcome->done.load(std::memory_order_acquire)) {
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            if (waited >= kWaitCursorDelay) cursor.Show();
            const auto round =
                cursor.Shown() ? kRoundBound : std::min(kRoundBound, kWaitCursorDelay - waited);
            wxEventLoopBase::GetActive()->DispatchTimeout(
                static_cast<unsigned long>(std::max<long long>(1, round.count())));
            deletes.Take();
            if (tick) tick();
            deletes.Take();
        }
    }
    worker.join();
    if (outcome->error) std::rethrow_exception(outcome->error);
}

bool WaitingForWorker() { return g_waits > 0; }

}  // namespace pellora
