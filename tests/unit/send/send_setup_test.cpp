// The send options' enabling and the reset of the send setup.
#include "client/view/send_setup.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/cp949.h"

namespace pellora {
namespace {

// Builds a broken-down time on one fixed day, with only the hour and minute varying. The callers
// read back only the hour and minute selections that Reserved makes from it.
std::tm At(int hour, int minute) {
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 4;
    t.tm_mday = 1;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// Every default a reset restores, checked on one form.
void ExpectDefaults(const MainViewForm& form, std::time_t now) {
    EXPECT_TRUE(form.m_bDedupe);
    EXPECT_TRUE(form.m_bOwnReject);
    EXPECT_EQ(form.m_nReserve, 0);
    EXPECT_FALSE(form.m_bSplit);
    EXPECT_EQ(form.m_timeReserve, now);
    EXPECT_EQ(form.m_dateReserve, now);
    EXPECT_FALSE(form.m_bReserveDateEnabled);
    EXPECT_FALSE(form.m_comboHour.enabled);
    EXPECT_FALSE(form.m_comboMinute.enabled);
    EXPECT_EQ(form.m_comboHour.selection, -1);
    EXPECT_EQ(form.m_comboMinute.selection, -1);
    EXPECT_FALSE(form.m_bSplitCountEnabled);
    EXPECT_EQ(form.m_strSplitCount, "");
    EXPECT_FALSE(form.m_comboSplitInterval.enabled);
    EXPECT_EQ(form.m_comboSplitInterval.selection, -1);
    EXPECT_EQ(form.m_comboSplitInterval.items.size(), 15u);  // items stay
    EXPECT_EQ(form.m_comboHour.items.size(), 24u);
    EXPECT_EQ(form.m_comboMinute.items.size(), 12u);
    // The loop checks all four placeholder ticks and their lists. Each list must be empty,
    // unselected and disabled, which is stricter than clearing only the selection.
    for (int n = 1; n <= 4; ++n) {
        // Combine(n) and CombineList(n) are called through a non-const reference here, so the
        // const form is cast. The loop only reads through it.
        MainViewForm& f = const_cast<MainViewForm&>(form);
        EXPECT_FALSE(f.Combine(n)) << n;
        EXPECT_TRUE(f.CombineList(n).items.empty()) << n;
        EXPECT_EQ(f.CombineList(n).selection, -1) << n;
        EXPECT_FALSE(f.CombineList(n).enabled) << n;
    }
    // The sheet and receiver-column lists go back to their single prompt item, selected at index
    // 0. The hour, minute and interval lists instead keep all their items and drop to -1.
    EXPECT_EQ(form.m_comboSheet.items, std::vector<std::string>{cp949::FromUtf8("시트선택")});
    EXPECT_EQ(form.m_comboSheet.selection, 0);
    EXPECT_EQ(form.m_comboReceiverCol.items,
              std::vector<std::string>{cp949::FromUtf8("수신번호열 선택")});
    EXPECT_EQ(form.m_comboReceiverCol.selection, 0);
    EXPECT_EQ(form.m_comboDelimiter.selection, 0);
    EXPECT_EQ(form.m_comboDelimiter.items.size(), 6u);
    EXPECT_EQ(form.m_strSheetName, "");
    EXPECT_EQ(form.m_strDelimiter, "");
    EXPECT_EQ(form.m_strSendFrom, "");
    EXPECT_EQ(form.m_strSendTo, "");
    // This is the same text SmsCounterText(0) gives, so a reset shows an empty message count.
    EXPECT_EQ(form.m_strByteCount, "0 / 90 byte");
}

// Initial(1000) puts the passed time into both the reserve time and the reserve date, as
// ExpectDefaults(form, 1000) checks. The message type starts as SMS and the callback list starts
// with no items.
TEST(SendSetupTest, InitialFormHoldsTheItemsAndDisabledOptions) {
    const MainViewForm form = send_setup::Initial(1000);
    EXPECT_EQ(form.m_nMsgType, kMsgSms);
    EXPECT_EQ(form.m_comboDelimiter.items,
              (std::vector<std::string>{cp949::FromUtf8("구분자없음"), ",", ":", ";", "|", "Tab"}));
    EXPECT_EQ(form.m_comboHour.items.front(), "00");
    EXPECT_EQ(form.m_comboHour.items.back(), "23");
    // Minutes step by five: item 1 is "05" and the twelfth and last is "55", so item i holds 5 ×
    // i.
    EXPECT_EQ(form.m_comboMinute.items[1], "05");
    EXPECT_EQ(form.m_comboMinute.items.back(), "55");
    EXPECT_EQ(form.m_comboSplitInterval.items,
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20",
                                        "30", "40", "50", "60"}));
    EXPECT_TRUE(form.m_comboCallback.items.empty());
    EXPECT_TRUE(form.m_bMessageEnabled);
    ExpectDefaults(form, 1000);
}

TEST(SendSetupTest, ReservedSelectsTheHourAndFiveMinuteStep) {
    MainViewForm form = send_setup::Initial(0);
    form.m_nReserve = 1;
    // 14:37 selects hour item "14" and minute "35". The minute goes down to the step below: 37 / 5
    // = 7, and item 7 is "35".
    send_setup::Reserved(form, At(14, 37));
    EXPECT_EQ(form.m_comboHour.SelectedText(), "14");
    EXPECT_EQ(form.m_comboMinute.SelectedText(), "35");
    EXPECT_TRUE(form.m_comboHour.enabled);
    EXPECT_TRUE(form.m_comboMinute.enabled);
    EXPECT_TRUE(form.m_bReserveDateEnabled);
    // 0:04 goes down to "00", and 23:59 goes down to "55", the last item. So no minute of the day
    // falls past the twelve items.
    send_setup::Reserved(form, At(0, 4));
    EXPECT_EQ(form.m_comboHour.SelectedText(), "00");
    EXPECT_EQ(form.m_comboMinute.SelectedText(), "00");
    send_setup::Reserved(form, At(23, 59));
    EXPECT_EQ(form.m_comboHour.SelectedText(), "23");
    EXPECT_EQ(form.m_comboMinute.SelectedText(), "55");

    // Immediate turns off the hour list, the minute list and the reserve date together.
    send_setup::Immediate(form);
    EXPECT_FALSE(form.m_comboHour.enabled);
    EXPECT_FALSE(form.m_comboMinute.enabled);
    EXPECT_FALSE(form.m_bReserveDateEnabled);
    // 예약 pressed while 즉시 is still chosen disables the three.
    form.m_nReserve = 0;
    form.m_comboHour.enabled = true;
    // With m_nReserve still 0, Reserved disables the controls, even a list that was enabled by
    // hand. So the call follows the radio value rather than always enabling.
    send_setup::Reserved(form, At(10, 10));
    EXPECT_FALSE(form.m_comboHour.enabled);
}

TEST(SendSetupTest, SplitAndPlaceholdersFollowTheirTicks) {
    MainViewForm form = send_setup::Initial(0);
    form.m_bSplit = true;
    // Split enables or disables the split count and the interval list together, following m_bSplit
    // each time it is called.
    send_setup::Split(form);
    EXPECT_TRUE(form.m_bSplitCountEnabled);
    EXPECT_TRUE(form.m_comboSplitInterval.enabled);
    form.m_bSplit = false;
    send_setup::Split(form);
    EXPECT_FALSE(form.m_bSplitCountEnabled);
    EXPECT_FALSE(form.m_comboSplitInterval.enabled);
    // Tick n enables its own list. Lists numbered above n stay disabled because their ticks are
    // set only later in this upward loop.
    for (int n = 1; n <= 4; ++n) {
        form.Combine(n) = true;
        send_setup::Combine(form, n);
        EXPECT_TRUE(form.CombineList(n).enabled);
        for (int other = 1; other <= 4; ++other) {
            if (other > n) {
                EXPECT_FALSE(form.CombineList(other).enabled);
            }
        }
    }
    // Unticking 2 disables only list 2, while list 3, ticked earlier, stays enabled. So each
    // Combine call touches only the list it is given.
    form.m_bCombine2 = false;
    send_setup::Combine(form, 2);
    EXPECT_FALSE(form.m_comboCombine2.enabled);
    EXPECT_TRUE(form.m_comboCombine3.enabled);
}

// Every option is moved off its default first, so ExpectDefaults after Reset shows each one
// restored. The message type and the callback list are the only values expected to survive.
TEST(SendSetupTest, ResetRestoresEveryDefaultButTypeAndCallbacks) {
    MainViewForm form = send_setup::Initial(0);
    form.m_nMsgType = kMsgLms;
    form.m_bDedupe = false;
    form.m_bOwnReject = false;
    form.m_nReserve = 1;
    send_setup::Reserved(form, At(14, 37));
    form.m_bSplit = true;
    send_setup::Split(form);
    form.m_strSplitCount = "100";
    form.m_comboSplitInterval.selection = 3;
    // Each placeholder list gets two items with item 1 selected. The reset then has to empty the
    // items, not just clear the selection.
    for (int n = 1; n <= 4; ++n) {
        form.Combine(n) = true;
        form.CombineList(n).Refill({cp949::FromUtf8("열선택"), cp949::FromUtf8("1 열")});
        form.CombineList(n).selection = 1;
        send_setup::Combine(form, n);
    }
    form.m_comboSheet.Refill({cp949::FromUtf8("시트선택"), "Sheet1", "Sheet2"});
    form.m_comboSheet.selection = 2;
    form.m_comboReceiverCol.Refill({cp949::FromUtf8("수신번호열 선택"), cp949::FromUtf8("1 열")});
    form.m_comboReceiverCol.selection = 1;
    form.m_comboDelimiter.selection = 5;
    form.m_strSheetName = "Sheet2";
    form.m_strDelimiter = ",";
    form.m_strSendFrom = "1";
    form.m_strSendTo = "10";
    form.m_strByteCount = "12 / 90 byte";
    // The callback number is expected to stay after the reset, with its selection at 0.
    form.m_comboCallback.Refill({"0212345678"});

    // 4242 replaces the reserve time and date set earlier, the same way Initial takes its time.
    send_setup::Reset(form, 4242);
    ExpectDefaults(form, 4242);
    EXPECT_EQ(form.m_nMsgType, kMsgLms);
    EXPECT_EQ(form.m_comboCallback.items, std::vector<std::string>{"0212345678"});
    EXPECT_EQ(form.m_comboCallback.selection, 0);
}

}  // namespace
}  // namespace pellora
