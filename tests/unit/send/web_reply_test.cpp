// The balance, callback-list and callback-detail replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/account/balance_reply.h"
#include "client/account/bar_fields.h"
#include "client/account/callback_reply.h"
#include "client/account/view_pages.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

// Each case parses one bar-separated reply: value 1 is the balance, values 2 to 4 the SMS, LMS and
// MMS prices, values 5 to 7 the matching counts. A missing value leaves its slot empty but keeps
// the brackets, slashes and trailing space. Leading, trailing and repeated bars produce no empty
// values.
TEST(BalanceReplyTest, FillsTheThreeLabels) {
    const struct {
        const char* name;
        std::string reply;
        std::string balance, price, count;
    } cases[] = {
        {"seven values", "12,000|20|50|200|600|240|60", "12,000",
         "[SMS] 20 / [LMS] 50 / [MMS] 200 ", "[SMS] 600 / [LMS] 240 / [MMS] 60 "},
        {"three values", "12,000|20|50", "12,000", "[SMS] 20 / [LMS] 50 / [MMS]  ",
         "[SMS]  / [LMS]  / [MMS]  "},
        {"runs of bars are one separator", "||12,000|||20||50|200|600|240|60|", "12,000",
         "[SMS] 20 / [LMS] 50 / [MMS] 200 ", "[SMS] 600 / [LMS] 240 / [MMS] 60 "},
        {"empty reply", "", "", "[SMS]  / [LMS]  / [MMS]  ", "[SMS]  / [LMS]  / [MMS]  "},
        {"prices cut to 7, counts to 15", "1|123456789|2|3|12345678901234567|5|6", "1",
         "[SMS] 1234567 / [LMS] 2 / [MMS] 3 ", "[SMS] 123456789012345 / [LMS] 5 / [MMS] 6 "},
        {"long balance kept whole", std::string(100, '9') + "|1|2|3|4|5|6", std::string(100, '9'),
         "[SMS] 1 / [LMS] 2 / [MMS] 3 ", "[SMS] 4 / [LMS] 5 / [MMS] 6 "},
    };
    for (const auto& c : cases) {
        // Names the failing case in the gtest output.
        SCOPED_TRACE(c.name);
        // In the cut case 123456789 becomes 1234567 and 12345678901234567 becomes 123456789012345,
        // while the hundred-nine balance of the last case stays whole, so only prices and counts
        // are cut.
        const BalanceLabels labels = ParseBalanceReply(c.reply);
        EXPECT_EQ(labels.balance, c.balance);
        EXPECT_EQ(labels.price, c.price);
        EXPECT_EQ(labels.count, c.count);
    }
}

// The head is 372 ones plus the eleven bytes of |20|50|200|, exactly 383, so the three prices end
// at the cap and 600|240|60 lies wholly past it; the counts label therefore keeps its brackets
// with empty values.
TEST(BalanceReplyTest, UsesOnlyTheFirst383Bytes) {
    // Values 4 to 6 start at byte 383 and are not used.
    const std::string head = std::string(372, '1') + "|20|50|200|";
    ASSERT_EQ(head.size(), 383u);
    const BalanceLabels labels = ParseBalanceReply(head + "600|240|60");
    EXPECT_EQ(labels.price, "[SMS] 20 / [LMS] 50 / [MMS] 200 ");
    EXPECT_EQ(labels.count, "[SMS]  / [LMS]  / [MMS]  ");

    // A Korean character straddling byte 383 is dropped, not split.
    const std::string korean = cp949::FromUtf8("원");
    // The 380 ones and the bar take 381 bytes before the two copies of the CP949 character.
    const std::string reply = std::string(380, '1') + "|" + korean + korean;
    // Only one copy of the character reaches the SMS price, and no part byte of the second appears
    // in any label.
    EXPECT_EQ(ParseBalanceReply(reply).price, "[SMS] " + korean + " / [LMS]  / [MMS]  ");
}

// Values are split on bars and empty ones skipped. A value is offered only if it has at most 31
// bytes and no control byte, so 31 ones stay and 32 twos go. The \x01 literal is closed before 234
// because a hex escape would otherwise swallow the hex digits after it.
TEST(CallbackReplyTest, ListKeepsOfferableNumbers) {
    EXPECT_EQ(ParseCallbackList("0212345678|01011112222||0317654321|"),
              (std::vector<std::string>{"0212345678", "01011112222", "0317654321"}));
    // An empty reply yields an empty list rather than one empty number.
    EXPECT_TRUE(ParseCallbackList("").empty());
    // Over 31 bytes or holding a control byte: not offered.
    EXPECT_EQ(ParseCallbackList(std::string(31, '1') + "|" + std::string(32, '2') +
                                "|01\r\n02|0101\x01"
                                "234|0311112222"),
              (std::vector<std::string>{std::string(31, '1'), "0311112222"}));
    // A reply cut at its cap loses its incomplete last value.
    EXPECT_EQ(ParseCallbackList("0212345678|0101111", true),
              (std::vector<std::string>{"0212345678"}));
}

// Values alternate number, date; a final number without a date still forms a row, with an empty
// date.
TEST(CallbackReplyTest, DetailPairsNumbersWithDates) {
    const std::vector<CallbackDetail> rows =
        ParseCallbackDetail("0212345678|2024-01-02 09:00:00|01011112222|2024-02-03|0317654321");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, "0212345678");
    EXPECT_EQ(rows[0].date, "2024-01-02 09:00:00");
    EXPECT_EQ(rows[1].number, "01011112222");
    EXPECT_EQ(rows[1].date, "2024-02-03");
    EXPECT_EQ(rows[2].number, "0317654321");
    EXPECT_EQ(rows[2].date, "");
    // A pair whose number cannot be offered goes as a whole; the pairing stays.
    const std::vector<CallbackDetail> skipped =
        ParseCallbackDetail(std::string(40, '1') + "|d1|0212345678|d2");
    // The 40-byte number fails the length rule, so it and d1 are dropped together and 0212345678
    // still pairs with d2 instead of with d1.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].number, "0212345678");
    EXPECT_EQ(skipped[0].date, "d2");
}

// Each page path carries the user id as cid after mode=stat_acc.
TEST(ViewPagesTest, TargetsAreEncoded) {
    EXPECT_EQ(BalancePage("testuser"), "/ClientStatview.jsp?mode=stat_acc&cid=testuser");
    EXPECT_EQ(CallbackListPage("testuser"), "/Rcvcallbackview.jsp?mode=stat_acc&cid=testuser");
    EXPECT_EQ(CallbackDetailPage("testuser"),
              "/Rcvcallbackviewdetail.jsp?mode=stat_acc&cid=testuser");
    // Both query values are percent-encoded: & becomes %26, space %20 and # %23.
    EXPECT_EQ(DeleteCallbackPage("a&b", "010 1234#5"),
              "/delcallback.jsp?mode=stat_acc&cid=a%26b&callback=010%201234%235");
}

}  // namespace
}  // namespace pellora
