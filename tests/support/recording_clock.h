#pragma once
// A clock for tests: tells the time set for it (or the system's) and keeps every reading, so a
// test expects exactly the time the code under test read.

#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ui_seams.h"

namespace pellora::test {

/// Tells the time set with Set, the system's time until then; records every reading.
class RecordingClock : public Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint Now() const override;

    /// From now on every reading tells time.
    void Set(TimePoint time);
    /// Every time read so far, in order.
    std::vector<TimePoint> Readings() const;

  private:
    mutable std::mutex m_mutex;
    std::optional<TimePoint> m_set;
    mutable std::vector<TimePoint> m_readings;
};

}  // namespace pellora::test
