#pragma once
// The longest pause of the event loop: a 5 ms repeating timer and the largest interval between
// its ticks.

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace pellora::bench {

/// Ticks every 5 ms from construction; between Begin and End it notes the longest interval
/// between two ticks (Begin and End count as ticks). onTick runs at every tick.
class GapProbe : public wxEvtHandler {
  public:
    GapProbe();
    ~GapProbe() override;
    GapProbe(const GapProbe&) = delete;
    GapProbe& operator=(const GapProbe&) = delete;

    /// Starts a measurement now.
    void Begin();
    /// Starts a measurement that began at start (a moment already past, with no tick since).
    void BeginAt(std::chrono::steady_clock::time_point start);
    /// True between Begin and End.
    bool Active() const { return m_active; }
    /// Ends the measurement; the longest interval in milliseconds.
    double End();
    /// Seconds from Begin to End.
    double Seconds() const { return m_seconds; }

    /// Runs at every tick (a driver of dialogs, a start condition).
    std::function<void()> onTick;

  private:
    void Tick();
    void Note(std::chrono::steady_clock::time_point now);

    wxTimer m_timer;
    bool m_active = false;
    std::chrono::steady_clock::time_point m_begin{};
    std::chrono::steady_clock::time_point m_last{};
    double m_longestMs = 0;
    double m_seconds = 0;
};

}  // namespace pellora::bench
