/*
 * GapProbe's timer, owned by the probe and bound in the constructor, ticks every 5 ms, and each
 * tick records the gap since the previous one while a measurement is active. BeginAt seeds the
 * last tick with the start time, and End records one final gap up to now.
 */
#include "bench_gap_probe.h"

#include <algorithm>

namespace pellora::bench {

GapProbe::GapProbe() : m_timer(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    m_timer.Start(5);
}

GapProbe::~GapProbe() { m_timer.Stop(); }

void GapProbe::Begin() { BeginAt(std::chrono::steady_clock::now()); }

void GapProbe::BeginAt(std::chrono::steady_clock::time_point start) {
    m_active = true;
    m_longestMs = 0;
    m_begin = m_last = start;
}

double GapProbe::End() {
    const auto now = std::chrono::steady_clock::now();
    Note(now);
    m_active = false;
    m_seconds = std::chrono::duration<double>(now - m_begin).count();
    return m_longestMs;
}

void GapProbe::Note(std::chrono::steady_clock::time_point now) {
    if (!m_active) return;
    m_longestMs =
        std::max(m_longestMs, std::chrono::duration<double, std::milli>(now - m_last).count());
    m_last = now;
}

void GapProbe::Tick() {
    Note(std::chrono::steady_clock::now());
    if (onTick) onTick();
}

}  // namespace pellora::bench
