#pragma once
// The slow part of an import on a thread of its own, while the window keeps painting.

#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "client/recipients/import_runner.h"

class wxWindowDisabler;

namespace pellora {

/// Runs an import's work on a worker thread. While it runs, every top-level window is disabled
/// as a modal dialog disables them (the window paints, timers and sockets go on, input waits),
/// and the progress moves; then the next step runs on the user-interface thread. The work
/// touches no window. Destroying the worker stops the work, waits for its thread and drops the
/// step.
class ImportWorker final : public wxEvtHandler, public ImportRunner {
  public:
    /// A worker showing the progress of its work through show (0 to 1).
    explicit ImportWorker(std::function<void(double fraction)> show);
    ~ImportWorker() override;
    ImportWorker(const ImportWorker&) = delete;
    ImportWorker& operator=(const ImportWorker&) = delete;

    void Run(Work work, std::function<void()> done, double expectedSeconds = 0) override;

    /// True from Run until the step after the work has returned (also while that step runs
    /// the work of its own next step).
    bool Busy() const { return m_running || m_stepDepth > 0; }

    /// Test seam: called on the worker thread with every progress report and once more (1)
    /// when the work is done, before its step is posted; stopped says whether the worker is
    /// being destroyed.
    using Hook = std::function<void(double fraction, const std::atomic<bool>& stopped)>;
    static void SetHook(Hook hook);

  private:
    struct Shared;
    class Progress;

    void Finished();
    void Tick();

    std::function<void(double)> m_show;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<bool> m_alive;
    std::thread m_thread;
    std::function<void()> m_done;
    std::unique_ptr<wxWindowDisabler> m_disabler;
    wxTimer m_timer;
    std::chrono::steady_clock::time_point m_start;
    double m_expectedSeconds = 0;
    double m_timeShown = 0;  // what the time moved the bar to before the work reported
    bool m_running = false;
    int m_stepDepth = 0;
};

}  // namespace pellora
