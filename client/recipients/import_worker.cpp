#include "client/recipients/import_worker.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace pellora {
namespace {

constexpr int kTickMs = 50;
// The furthest the bar goes while the work runs.
constexpr double kMostReported = 0.99;

std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}

ImportWorker::Hook& TheHook() {
    static ImportWorker::Hook hook;
    return hook;
}

void CallHook(double fraction, const std::atomic<bool>& stopped) {
    ImportWorker::Hook hook;
    {
        const std::lock_guard<std::mutex> guard(HookLock());
        hook = TheHook();
    }
    if (hook) hook(fraction, stopped);
}

}  // namespace

// What the worker thread and the user-interface thread share. owner is read and written on
// the user-interface thread only.
struct ImportWorker::Shared {
    std::atomic<double> fraction{0};
    std::atomic<bool> reported{false};  // the work has reported its progress
    std::atomic<bool> stopped{false};
    ImportWorker* owner = nullptr;
};

class ImportWorker::Progress final : public ImportProgress {
  public:
    explicit Progress(Shared& shared) : m_shared(shared) {}
    bool Report(double fraction) override {
        m_shared.fraction = std::clamp(fraction, 0.0, 1.0);
        m_shared.reported = true;
        CallHook(fraction, m_shared.stopped);
        return !m_shared.stopped;
    }

  private:
    Shared& m_shared;
};

void ImportWorker::SetHook(Hook hook) {
    const std::lock_guard<std::mutex> guard(HookLock());
    TheHook() = std::move(hook);
}

ImportWorker::ImportWorker(std::function<void(double)> show)
    : m_show(std::move(show)), m_alive(std::make_shared<bool>(true)), m_timer(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

ImportWorker::~ImportWorker() {
    *m_alive = false;
    if (m_shared) {
        m_shared->owner = nullptr;
        m_shared->stopped = true;
    }
    if (m_thread.joinable()) m_thread.join();
    m_timer.Stop();
    m_disabler.reset();
}

void ImportWorker::Run(Work work, std::function<void()> done, double expectedSeconds) {
    if (m_running) return;  // one work at a time
    if (m_thread.joinable()) m_thread.join();
    m_shared = std::make_shared<Shared>();
    m_shared->owner = this;
    m_done = std::move(done);
    m_running = true;
    m_start = std::chrono::steady_clock::now();
    m_expectedSeconds = expectedSeconds;
    m_timeShown = 0;
    m_disabler = std::make_unique<wxWindowDisabler>();
    if (m_show) m_show(0);
    m_timer.StartOnce(kTickMs);
    m_thread = std::thread([shared = m_shared, work = std::move(work)] {
        Progress progress(*shared);
        if (work) work(progress);
        CallHook(1, shared->stopped);
        // The step runs on the user-interface thread, unless the worker is gone by then.
        wxTheApp->CallAfter([shared] {
            if (shared->owner) shared->owner->Finished();
        });
    });
}

void ImportWorker::Tick() {
    if (!m_running) return;
    double fraction = m_shared->fraction;
    if (!m_shared->reported) {
        if (m_expectedSeconds > 0) {
            // Work that reports nothing (yet) moves by the time it probably takes, never to the
            // end.
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
            m_timeShown = 0.95 * (1 - std::exp(-seconds / m_expectedSeconds));
        }
        fraction = m_timeShown;
    } else {
        // Reported progress goes on from where the time had moved the bar, short of the end
        // while the step after the work has yet to run.
        fraction = std::min(kMostReported, m_timeShown + (1 - m_timeShown) * fraction);
    }
    if (m_show) m_show(fraction);
    m_timer.StartOnce(kTickMs);
}

void ImportWorker::Finished() {
    if (m_thread.joinable()) m_thread.join();
    m_running = false;
    m_timer.Stop();
    m_disabler.reset();
    if (m_show) m_show(0);
    std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (!done) return;
    const std::shared_ptr<bool> alive = m_alive;
    ++m_stepDepth;
    done();
    if (*alive) --m_stepDepth;
}

}  // namespace pellora
