/*
 * Adds up the bytes one message's record is expected to take. These are its text lengths, the
 * shared state's id and login values and a fixed amount. LMS and MMS add the subject. MMS adds the
 * picture names and the digit counts of each picture's width and height.
 */
#include "client/sending/send_estimate.h"

#include "client/form/message_type.h"

namespace pellora {

namespace {

// Counts decimal digits, with one more for a minus sign: 0 gives 1, 123 gives 3, -45 gives 3.
long long DigitCount(long long value) {
    long long digits = value < 0 ? 2 : 1;
    if (value < 0) value = -value;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

long long EstimateItemBytes(const CSendRowItem& item, int msgType, int imageCount,
                            const SharedState& state) {
    const long long id = static_cast<long long>(state.m_strId.size());
    long long bytes =
        id +
        static_cast<long long>(item.m_strPhone.size() + item.m_strCallbackNo.size() +
                               item.m_strMessage.size() + state.m_szRecordTag.size() +
                               state.m_szLoginValue.size() + state.m_szLoginText.size()) +
        59;
    if (msgType == kMsgLms || msgType == kMsgMms)
        bytes += static_cast<long long>(item.m_strSubject.size()) + 1;
    if (msgType == kMsgMms) {
        // Each picture adds the id length plus 22: three pictures with an 8-byte id add 90, then 3
        // more.
        bytes += imageCount * (id + 22) + 3;
        const int widths[3] = {state.m_nImageWidth1, state.m_nImageWidth2, state.m_nImageWidth3};
        const int heights[3] = {state.m_nImageHeight1, state.m_nImageHeight2,
                                state.m_nImageHeight3};
        for (int p = 0; p < 3; ++p) {
            // Only slots with a nonzero width count; a 640 by 480 slot adds 3 + 3 = 6.
            if (widths[p] != 0) bytes += DigitCount(widths[p]) + DigitCount(heights[p]);
        }
        bytes += 6;
    }
    return bytes;
}

}  // namespace pellora
