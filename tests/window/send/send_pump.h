/*
 * Stands in for the view during a send run: the run's inputs and the values it reports are public
 * fields that tests set and read. Each timer the run asks for is a real one-shot wxTimer keyed by
 * id, and its firing is passed back to the run's OnTimer with that id. SetRun must link the run
 * before any timer fires; with no run linked, timer events are dropped. Times of arming the end
 * timer and of the balance refresh let tests measure the wait at the end.
 */
#pragma once
// A send-run host on real timers.

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <map>
#include <memory>

#include "client/send/send_run.h"

namespace pellora::test {

/// The view side of a run with toolkit timers; the timers call the run back.
class TimerRunHost : public wxEvtHandler, public SendRunHost {
  public:
    TimerRunHost() { Bind(wxEVT_TIMER, &TimerRunHost::OnTimerEvent, this); }
    // Every timer is stopped so none fires into a destroyed host.
    ~TimerRunHost() override {
        for (auto& [id, timer] : m_timers) timer->Stop();
    }
    void SetRun(SendRun* run) { m_run = run; }

    SendList& SendItems() override { return list; }
    int MessageType() const override { return msgType; }
    int EstimatedBytes() const override { return estimate; }
    int ImageCount() const override { return imageCount; }
    void ClearImageCount() override { imageCount = 0; }
    void SetSendProgressRange(int max) override { progressMax = max; }
    void SetSendProgress(int position) override { progress = position; }
    void StartTimer(int id, int milliseconds) override {
        auto& timer = m_timers[id];
        // One timer per id, made on first use with this handler as owner so its events reach
        // OnTimerEvent; starting an id again re-arms the same timer.
        if (!timer) timer = std::make_unique<wxTimer>(this, id);
        timer->StartOnce(milliseconds);
        if (id == SendRun::kEndTimer) endArmed = std::chrono::steady_clock::now();
    }
    void KillTimer(int id) override {
        const auto it = m_timers.find(id);
        if (it != m_timers.end()) it->second->Stop();
    }
    void RefreshBalance() override {
        ++balanceRefreshes;
        // The balance refresh marks the run's end; tests compare it with endArmed.
        ended = std::chrono::steady_clock::now();
    }

    SendList list;
    int msgType = 0;
    int estimate = 0;
    int imageCount = 0;
    int progressMax = -1;
    int progress = -1;
    int balanceRefreshes = 0;
    std::chrono::steady_clock::time_point endArmed{}, ended{};

  private:
    void OnTimerEvent(wxTimerEvent& event) {
        if (m_run != nullptr) m_run->OnTimer(event.GetId());
    }

    SendRun* m_run = nullptr;
    std::map<int, std::unique_ptr<wxTimer>> m_timers;
};

}  // namespace pellora::test
