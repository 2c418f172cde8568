/*
 * Formats one send-list item as a send record: each field ends in 0x04 and the record closes with
 * 0x02. SMS and LMS records close after the common fields; MMS records close after three picture
 * names and six size numbers. Values come from the item, the shared login and check-reply state,
 * and the run's stamp.
 */
#include "client/sending/send_record_encoder.h"

#include "client/form/message_type.h"
#include "client/sending/send_texts.h"
#include "platform/cp949.h"

namespace pellora {

namespace {

constexpr char kFieldEnd = '\x04';
constexpr char kRecordEnd = '\x02';

const std::string& ImmediateText() {
    static const std::string text = cp949::FromUtf8(send_text::kImmediate);
    return text;
}

void Field(std::string& out, std::string_view text) {
    out.append(text);
    out.push_back(kFieldEnd);
}

}  // namespace

int FilledPicturePositions(const SharedState& state) {
    const bool p1 = !state.m_strImagePath1.empty();
    const bool p2 = !state.m_strImagePath2.empty();
    const bool p3 = !state.m_strImagePath3.empty();
    if (p1 && p2 && p3) return 3;
    if (p1 && p2) return 2;
    return 1;
}

std::string PictureName(const std::string& id, const std::string& stamp, int position) {
    return id + "_" + stamp + "_0" + std::to_string(position) + ".jpg";
}

void AppendSendRecord(std::string& out, const CSendRowItem& item, int msgType,
                      const SharedState& state, const std::string& stamp) {
    // A send time equal to the immediate text means no reservation: the flag is N and the check
    // reply's second text goes in the time field.
    const bool immediate = item.m_strSendTime == ImmediateText();
    Field(out, state.m_strId);
    Field(out, item.m_strPhone);
    Field(out, item.m_strCallbackNo);
    if (msgType == kMsgLms || msgType == kMsgMms) Field(out, item.m_strSubject);
    Field(out, item.m_strMessage);
    Field(out, state.m_szRecordTag);
    Field(out, immediate ? "N" : "Y");
    Field(out, immediate ? std::string_view(state.m_szReplyField2) : item.m_strSendTime.View());
    Field(out, state.m_szLoginValue);
    Field(out, state.m_szReplyField1);
    Field(out, state.m_szReplyField3);
    Field(out, state.m_szLoginText);
    // This last common field gets no separator of its own; 0x02 or 0x04 below follows it by type.
    out.append(state.m_szReplyField2);
    if (msgType != kMsgMms) {
        out.push_back(kRecordEnd);
        return;
    }
    out.push_back(kFieldEnd);
    const int filled = FilledPicturePositions(state);
    for (int p = 1; p <= 3; ++p)
        Field(out, p <= filled ? PictureName(state.m_strId, stamp, p) : "");
    const int sizes[6] = {state.m_nImageWidth1,  state.m_nImageHeight1, state.m_nImageWidth2,
                          state.m_nImageHeight2, state.m_nImageWidth3,  state.m_nImageHeight3};
    for (int i = 0; i < 6; ++i) {
        // Sizes come in width-height pairs, so i / 2 is the picture index and unfilled positions
        // give empty fields: with filled 2, four numbers are written, then two empty fields, the
        // last ended by 0x02.
        if (i / 2 < filled) out.append(std::to_string(sizes[i]));
        out.push_back(i == 5 ? kRecordEnd : kFieldEnd);
    }
}

std::string FormatSendRecord(const CSendRowItem& item, int msgType, const SharedState& state,
                             const std::string& stamp) {
    std::string out;
    out.reserve(256 + item.m_strMessage.size());
    AppendSendRecord(out, item, msgType, state, stamp);
    return out;
}

}  // namespace pellora
