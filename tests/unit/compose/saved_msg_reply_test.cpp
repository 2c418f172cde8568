// The list reply of the saved-message pages: shapes, cuts and the box widths.
#include "client/compose/saved_msg_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp949.h"

namespace pellora {
namespace {

// Holds one reply, whether it should parse, and the expected texts in UTF-8, since items hold
// CP949 bytes.
struct ReplyCase {
    const char* name;
    std::string reply;
    bool ok;
    std::vector<std::string> msgs;  // UTF-8
};

// A missing or null member for the user, or an empty array, parses as ok with no items, and a
// failed parse also yields no items. Members absent from an entry read as empty text, and an
// escaped zero ends the text. The failing cases cover a cut-short or trailing reply, a root other
// than an object, and a wrongly shaped member, entry or field.
TEST(SavedMessageReply, GoodAndBadRepliesOfTheSmsList) {
    const std::vector<ReplyCase> cases = {
        {"two entries in order",
         R"({"kim":[{"idx":"1","msg":"a"},{"idx":"2","msg":"b"}]})",
         true,
         {"a", "b"}},
        {"empty array", R"({"kim":[]})", true, {}},
        {"no member for the user", R"({"lee":[{"idx":"1","msg":"a"}]})", true, {}},
        {"null member for the user", R"({"kim":null})", true, {}},
        {"empty object", R"({})", true, {}},
        {"missing members read as empty", R"({"kim":[{}]})", true, {""}},
        {"escaped line break", R"({"kim":[{"idx":"1","msg":"a\nb"}]})", true, {"a\nb"}},
        {"text stops at a zero", R"({"kim":[{"idx":"1","msg":"ab\u0000cd"}]})", true, {"ab"}},
        {"not JSON", "<html>error</html>", false, {}},
        {"empty reply", "", false, {}},
        {"cut short", R"({"kim":[{"idx":"1","msg":"a"})", false, {}},
        {"trailing bytes", R"({"kim":[]} x)", false, {}},
        {"root an array", R"([{"idx":"1","msg":"a"}])", false, {}},
        {"root a text", R"("kim")", false, {}},
        {"user's member an object", R"({"kim":{"idx":"1"}})", false, {}},
        {"entry not an object", R"({"kim":["a"]})", false, {}},
        {"msg a number", R"({"kim":[{"idx":"1","msg":5}]})", false, {}},
        {"idx an array", R"({"kim":[{"idx":[],"msg":"a"}]})", false, {}},
        {"deep nesting", std::string(100, '[') + std::string(100, ']'), false, {}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SavedListParse parsed = ParseSavedMessages(c.reply, "kim", kSmsSavedWidths);
        EXPECT_EQ(parsed.ok, c.ok);
        std::vector<std::string> msgs;
        // Item texts are CP949, so they are turned into UTF-8 before comparing.
        for (const CMsgBoxItem& item : parsed.items) msgs.push_back(cp949::ToUtf8(item.m_szMsg));
        EXPECT_EQ(msgs, c.msgs);
    }
}

// One entry is parsed under three width sets. Under the SMS widths, idx keeps 15 of its 20 digits,
// msg keeps 127 of its 4100 bytes and title gets nothing. Under the LMS widths, msg keeps 3999
// bytes and title 66 bytes. Only the MMS widths keep img1.
TEST(SavedMessageReply, MembersAreCutToTheirWidthsKeepingWholeCharacters) {
    std::string ga;
    for (int i = 0; i < 40; ++i) ga += "가";
    const std::string korean = cp949::FromUtf8(ga);  // 80 bytes
    const std::string longIdx(20, '9');
    const std::string body(4100, 'b');
    const std::string reply = "{\"kim\":[{\"idx\":\"" + longIdx + "\",\"title\":\"" + korean +
                              "\",\"msg\":\"" + body + "\",\"img1\":\"p.jpg\"}]}";

    const SavedListParse sms = ParseSavedMessages(reply, "kim", kSmsSavedWidths);
    ASSERT_TRUE(sms.ok);
    ASSERT_EQ(sms.items.size(), 1u);
    EXPECT_EQ(sms.items[0].m_szIdx, std::string(15, '9'));
    EXPECT_EQ(sms.items[0].m_szMsg, std::string(127, 'b'));
    EXPECT_EQ(sms.items[0].m_szTitle, "");  // not read by the SMS box

    const SavedListParse lms = ParseSavedMessages(reply, "kim", kLmsSavedWidths);
    ASSERT_TRUE(lms.ok);
    // 67 bytes would split the 34th 가: the cut keeps 33 whole characters.
    EXPECT_EQ(lms.items[0].m_szTitle.size(), 66u);
    EXPECT_EQ(lms.items[0].m_szTitle, korean.substr(0, 66));
    EXPECT_EQ(lms.items[0].m_szMsg, std::string(3999, 'b'));
    EXPECT_EQ(lms.items[0].m_szImg1, "");  // pictures only in the MMS box

    const SavedListParse mms = ParseSavedMessages(reply, "kim", kMmsSavedWidths);
    ASSERT_TRUE(mms.ok);
    EXPECT_EQ(mms.items[0].m_szImg1, "p.jpg");
    EXPECT_EQ(mms.items[0].m_szImg2, "");
}

// The text goes into the JSON string as raw CP949 bytes. The parser passes those bytes through
// rather than reading them as UTF-8, so the item equals the original bytes.
TEST(SavedMessageReply, RawCp949TextsComeThroughUnchanged) {
    const std::string text = cp949::FromUtf8("안녕하세요 똠방각하");
    const std::string reply = "{\"kim\":[{\"idx\":\"7\",\"msg\":\"" + text + "\"}]}";
    const SavedListParse parsed = ParseSavedMessages(reply, "kim", kSmsSavedWidths);
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.items.size(), 1u);
    EXPECT_EQ(parsed.items[0].m_szMsg, text);
    EXPECT_EQ(parsed.items[0].m_szIdx, "7");
}

}  // namespace
}  // namespace pellora
