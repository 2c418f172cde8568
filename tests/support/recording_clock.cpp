/*
 * Every method holds the one mutex, so readings taken from several threads are each recorded
 * whole.
 */
#include "tests/support/recording_clock.h"

namespace pellora::test {

RecordingClock::TimePoint RecordingClock::Now() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Before any Set, the system clock answers. After it, the set time answers and never advances.
    const TimePoint now = m_set ? *m_set : std::chrono::system_clock::now();
    m_readings.push_back(now);
    return now;
}

void RecordingClock::Set(TimePoint time) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_set = time;
}

std::vector<RecordingClock::TimePoint> RecordingClock::Readings() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_readings;
}

}  // namespace pellora::test
