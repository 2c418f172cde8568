/*
 * Gives each message index its send time text. Without split, every index gets one fixed text.
 * With split, messages are grouped into batches of m_per, and each batch's time is formatted only
 * when the batch changes.
 */
#include "client/sending/send_schedule.h"

#include "client/sending/send_texts.h"
#include "client/sending/send_time.h"
#include "platform/cp949.h"

namespace pellora {

SendSchedule::SendSchedule(std::string reservedText, bool split, int per, int intervalMinutes,
                           std::time_t base)
    : m_reserved(std::move(reservedText)),
      m_bSplit(split),
      m_per(per < 1 ? 1 : per),
      m_interval(intervalMinutes) {
    if (m_bSplit) {
        // A split with no reservation counts its batches from base, and a reserved one from the
        // parsed reservation time.
        m_t0 = m_reserved.empty() ? base : send_time::ParseLocal(m_reserved);
    } else {
        m_text = m_reserved.empty() ? cp949::FromUtf8(send_text::kImmediate) : m_reserved;
    }
}

const std::string& SendSchedule::TimeFor(long long k) {
    if (!m_bSplit) return m_text;
    // With per 100 and interval 10, k 250 falls in batch 2, so its time is m_t0 plus 1200 seconds.
    const long long batch = k / m_per;
    // m_batch starts at -1, so the first call always formats; later calls in the same batch reuse
    // m_text.
    if (batch != m_batch) {
        m_batch = batch;
        const std::time_t t = m_t0 + static_cast<std::time_t>(m_interval * 60 * batch);
        m_text = send_time::FormatLocal(t, send_time::kSendTimeFormat);
    }
    return m_text;
}

}  // namespace pellora
