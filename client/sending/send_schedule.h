#pragma once
// The send time of each message of a build: immediate, reserved, and the split schedule.

#include <ctime>
#include <string>

namespace pellora {

/// Gives message k (from 0) of a build its send time text.
class SendSchedule {
  public:
    /// reservedText empty: an immediate send; else the reservation time text
    /// ("%Y-%m-%d %H:%M:00"). With split, batches of per messages (per at least 1) are
    /// intervalMinutes apart from the reservation time, or from base for an immediate send.
    SendSchedule(std::string reservedText, bool split, int per, int intervalMinutes,
                 std::time_t base);

    /// "즉시전송" (CP949), the reservation text, or the batch's time "%Y-%m-%d %H:%M:%S".
    const std::string& TimeFor(long long k);

  private:
    std::string m_reserved;
    bool m_bSplit;
    long long m_per;
    long long m_interval;
    std::time_t m_t0 = 0;
    long long m_batch = -1;  // batch of m_text
    std::string m_text;
};

}  // namespace pellora
