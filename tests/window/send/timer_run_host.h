/*
 * Runs a SendRun on real toolkit timers. StartTimer keeps one one-shot wxTimer per id and restarts
 * it on later calls, and when a timer fires OnTimerEvent hands its id back to the run given to
 * SetRun. The host records when the end timer was armed and when RefreshBalance was called, so a
 * test can measure the time between the two.
 */
#pragma once
// A send-run host on real timers.

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <map>
#include <memory>

#include "client/sending/send_run.h"
#include "tests/support/send/recording_run_host.h"

namespace pellora::test {

/// The view side of a run with toolkit timers; the timers call the run back.
class TimerRunHost : public wxEvtHandler, public RecordingRunHost {
  public:
    TimerRunHost() { Bind(wxEVT_TIMER, &TimerRunHost::OnTimerEvent, this); }
    ~TimerRunHost() override {
        // Each timer posts to this handler, so every one is stopped before the handler goes away.
        for (auto& [id, timer] : m_timers) timer->Stop();
    }
    void SetRun(SendRun* run) { m_run = run; }

    void StartTimer(int id, int milliseconds) override {
        // The map creates the timer for a new id on first use; a later start of the same id
        // restarts that timer instead of adding a second one.
        auto& timer = m_timers[id];
        if (!timer) timer = std::make_unique<wxTimer>(this, id);
        timer->StartOnce(milliseconds);
        if (id == SendRun::kEndTimer) endArmed = std::chrono::steady_clock::now();
    }
    void KillTimer(int id) override {
        const auto it = m_timers.find(id);
        if (it != m_timers.end()) it->second->Stop();
    }
    void RefreshBalance() override {
        RecordingRunHost::RefreshBalance();
        ended = std::chrono::steady_clock::now();
    }

    std::chrono::steady_clock::time_point endArmed{}, ended{};

  private:
    void OnTimerEvent(wxTimerEvent& event) {
        // A timer that fires before SetRun, or after it was given nullptr, is dropped.
        if (m_run != nullptr) m_run->OnTimer(event.GetId());
    }

    SendRun* m_run = nullptr;
    std::map<int, std::unique_ptr<wxTimer>> m_timers;
};

}  // namespace pellora::test
