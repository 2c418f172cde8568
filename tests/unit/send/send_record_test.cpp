// The send records, field by field, and the byte estimate that announces them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/sending/send_estimate.h"
#include "client/sending/send_record_encoder.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

// The distinct values make each field easy to find in the record. Their lengths are 5, 3, 5 and 2,
// the numbers the estimate test adds up.
SharedState RecordState() {
    SharedState state;
    state.m_strId = "user1";
    state.m_szRecordTag = "0.0";
    state.m_szLoginValue = "12345";
    state.m_szLoginText = "LT";
    state.m_szReplyField1 = "t1";
    state.m_szReplyField2 = "2024-05-01 09:00:00";
    state.m_szReplyField3 = "t3";
    return state;
}

CSendRowItem Item(std::string time) {
    CSendRowItem item;
    item.m_strPhone = "01012345678";
    item.m_strCallbackNo = "0212345678";
    // The newline is kept as-is in every expected record.
    item.m_strMessage = "hello\nworld";
    item.m_strSendTime = std::move(time);
    return item;
}

// The record with 0x04 written as "|" and 0x02 as "$", to compare field by field.
std::string Shown(const std::string& record) {
    std::string out = record;
    for (char& c : out) {
        if (c == '\x04') c = '|';
        if (c == '\x02') c = '$';
    }
    return out;
}

TEST(SendRecord, SmsImmediateCarriesTheReplyTimeTwice) {
    const SharedState state = RecordState();
    // An item with the CP949 immediate-send text gets "N", and reply field 2 becomes its send
    // time. The fourth argument appears nowhere in an SMS record.
    const std::string record =
        FormatSendRecord(Item(cp949::FromUtf8("즉시전송")), 0, state, "20240501090000");
    // The field order is: id, phone, callback, message, tag, N/Y, time, login value, reply fields
    // 1 and 3, login text, reply field 2, then 0x02.
    EXPECT_EQ(Shown(record),
              "user1|01012345678|0212345678|hello\nworld|0.0|N|2024-05-01 09:00:00|12345|t1|t3|"
              "LT|2024-05-01 09:00:00$");
    EXPECT_EQ(record.back(), '\x02');
}

TEST(SendRecord, SmsReservedCarriesItsOwnTime) {
    const SharedState state = RecordState();
    // A reserved time gives "Y" and is written as the send time. The last field is still reply
    // field 2.
    const std::string record = FormatSendRecord(Item("2024-05-02 00:30:00"), 0, state, "x");
    EXPECT_EQ(Shown(record),
              "user1|01012345678|0212345678|hello\nworld|0.0|Y|2024-05-02 00:30:00|12345|t1|t3|"
              "LT|2024-05-01 09:00:00$");
}

TEST(SendRecord, LmsAddsTheTitleAsField4) {
    const SharedState state = RecordState();
    CSendRowItem item = Item(cp949::FromUtf8("즉시전송"));
    item.m_strSubject = cp949::FromUtf8("제목");
    // The raw bytes are compared, so the 0x04 separators are checked directly. For type 1 the
    // subject sits between the callback and the message.
    const std::string record = FormatSendRecord(item, 1, state, "x");
    EXPECT_EQ(record,
              "user1\x04"
              "01012345678\x04"
              "0212345678\x04" +
                  cp949::FromUtf8("제목") +
                  "\x04hello\nworld\x04"
                  "0.0\x04N\x04"
                  "2024-05-01 09:00:00\x04"
                  "12345\x04"
                  "t1\x04t3\x04LT\x04"
                  "2024-05-01 09:00:00\x02");
}

TEST(SendRecord, MmsWithTwoPicturesHas22Fields) {
    SharedState state = RecordState();
    state.m_strImagePath1 = "/p/a.jpg";
    state.m_strImagePath2 = "/p/b.jpg";
    state.m_nImageWidth1 = 640;
    state.m_nImageHeight1 = 480;
    state.m_nImageWidth2 = 320;
    state.m_nImageHeight2 = 240;
    CSendRowItem item = Item(cp949::FromUtf8("즉시전송"));
    item.m_strSubject = "T";
    const std::string record = FormatSendRecord(item, 2, state, "20240501093000");
    // Picture names are built from the id, the fourth argument and a two-digit index. With no
    // third path, the third name and the third width and height are empty.
    EXPECT_EQ(Shown(record),
              "user1|01012345678|0212345678|T|hello\nworld|0.0|N|2024-05-01 09:00:00|12345|t1|t3|"
              "LT|2024-05-01 09:00:00|user1_20240501093000_01.jpg|user1_20240501093000_02.jpg||"
              "640|480|320|240||$");
    // The record is split on both separators. Each separator opens a new field, so 0x02 leaves one
    // empty field at the end.
    std::vector<std::string> fields(1);
    for (char c : record) {
        if (c == '\x04' || c == '\x02') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    fields.pop_back();  // nothing follows the 0x02
    EXPECT_EQ(fields.size(), 22u);

    // The MMS part of the estimate matches the real record exactly.
    const long long base = EstimateItemBytes(item, 1, 0, state);
    const long long mms = EstimateItemBytes(item, 2, 2, state);
    const std::string lms = FormatSendRecord(item, 1, state, "20240501093000");
    EXPECT_EQ(mms - base, static_cast<long long>(record.size() - lms.size()));
}

TEST(SendRecord, FilledPositionsFollowThePaths) {
    struct Case {
        bool p1, p2, p3;
        int filled;
    };
    // The expected counts are: 1, 2 and 3 for leading paths; 1 for a gap after the first path,
    // whether or not the third is set; and 1 for a third path alone.
    const Case cases[] = {{true, false, false, 1},
                          {true, true, false, 2},
                          {true, true, true, 3},
                          {false, false, true, 1},
                          {true, false, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "paths " << c.p1 << c.p2 << c.p3);
        SharedState state;
        state.m_strImagePath1 = c.p1 ? "a" : "";
        state.m_strImagePath2 = c.p2 ? "b" : "";
        state.m_strImagePath3 = c.p3 ? "c" : "";
        EXPECT_EQ(FilledPicturePositions(state), c.filled);
    }
}

TEST(SendEstimate, FollowsTheFormulaPerType) {
    SharedState state = RecordState();  // id 5, tag 3, login value 5, login text 2
    CSendRowItem item = Item("x");      // phone 11, callback 10, message 11
    item.m_strSubject = "abc";
    // The SMS estimate is the lengths of id, phone, callback, message, tag, login value and login
    // text, plus 59, for 106 in all.
    EXPECT_EQ(EstimateItemBytes(item, 0, 0, state), 5 + 11 + 10 + 11 + 3 + 5 + 2 + 59);
    // LMS adds the 3-byte subject and 1, for 110.
    EXPECT_EQ(EstimateItemBytes(item, 1, 0, state), 106 + 3 + 1);
    state.m_nImageWidth1 = 640;
    state.m_nImageHeight1 = 48;
    state.m_nImageWidth3 = 0;
    state.m_nImageHeight3 = 999;
    // One picture adds 5 + 22, the length of a name like "user1_20240501093000_01.jpg". It also
    // adds 3 + 2, the digits of 640 and 48, plus 3 and 6. The third width 0 and height 999 add
    // nothing.
    EXPECT_EQ(EstimateItemBytes(item, 2, 1, state), 110 + 1 * (5 + 22) + 3 + (3 + 2) + 6);
}

}  // namespace
}  // namespace pellora
