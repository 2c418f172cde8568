/*
 * Makes and changes the MainViewForm values of the send options without touching any control; the
 * view reads the controls into the form before each call and writes them back afterwards. Initial
 * fills the lists and sets the first state. Reserved, Immediate, Split and Combine enable the
 * options that depend on a choice. Reset clears the whole send setup back to its defaults.
 */
#include "client/view/send_setup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "client/sending/sms_text.h"
#include "platform/cp949.h"

namespace pellora::send_setup {
namespace {

// The lists hold CP949 texts.
std::string SheetPrompt() { return cp949::FromUtf8("시트선택"); }
std::string ReceiverPrompt() { return cp949::FromUtf8("수신번호열 선택"); }

std::vector<std::string> DelimiterItems() {
    return {cp949::FromUtf8("구분자없음"), ",", ":", ";", "|", "Tab"};
}

// Two-digit texts from from to to. Numbers(0, 55, 5) gives "00", "05", up to "55": 12 items, so a
// list index equals minutes divided by 5.
std::vector<std::string> Numbers(int from, int to, int step) {
    std::vector<std::string> items;
    for (int i = from; i <= to; i += step) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d", i);
        items.emplace_back(text);
    }
    return items;
}

// 1 to 9, then 10 to 60 in steps of ten: 15 items.
std::vector<std::string> IntervalItems() {
    std::vector<std::string> items;
    for (int i = 1; i <= 9; ++i) items.push_back(std::to_string(i));
    for (int i = 10; i <= 60; i += 10) items.push_back(std::to_string(i));
    return items;
}

void DisableTimingAndOptions(MainViewForm& form) {
    form.m_bReserveDateEnabled = false;
    form.m_comboHour.enabled = false;
    form.m_comboMinute.enabled = false;
    form.m_comboSplitInterval.enabled = false;
    form.m_bSplitCountEnabled = false;
    for (int n = 1; n <= 4; ++n) form.CombineList(n).enabled = false;
}

}  // namespace

MainViewForm Initial(std::time_t now) {
    MainViewForm form;
    // The items of the form.
    form.m_comboSheet.items = {SheetPrompt()};
    form.m_comboDelimiter.items = DelimiterItems();
    form.m_comboReceiverCol.items = {ReceiverPrompt()};
    form.m_comboHour.items = Numbers(0, 23, 1);
    form.m_comboMinute.items = Numbers(0, 55, 5);
    form.m_comboSplitInterval.items = IntervalItems();
    form.m_timeReserve = now;
    // The initial update.
    form.m_dateReserve = form.m_timeReserve;
    DisableTimingAndOptions(form);
    // The callback list starts empty.
    form.m_comboCallback.Empty();
    form.m_nMsgType = kMsgSms;
    form.m_comboDelimiter.selection = 0;
    form.m_comboSheet.selection = 0;
    form.m_comboReceiverCol.selection = 0;
    return form;
}

void Reserved(MainViewForm& form, const std::tm& now) {
    const bool on = form.m_nReserve == 1;
    form.m_comboHour.enabled = on;
    form.m_comboMinute.enabled = on;
    form.m_bReserveDateEnabled = on;
    if (on) {
        // The hour list starts at 00, so the index is the hour itself. Minutes round down to the
        // list's step: 14:37 selects "14" and index 7, which is "35".
        form.m_comboHour.selection = now.tm_hour;
        form.m_comboMinute.selection = now.tm_min / 5;
    }
}

void Immediate(MainViewForm& form) {
    form.m_bReserveDateEnabled = false;
    form.m_comboHour.enabled = false;
    form.m_comboMinute.enabled = false;
}

void Split(MainViewForm& form) {
    form.m_bSplitCountEnabled = form.m_bSplit;
    form.m_comboSplitInterval.enabled = form.m_bSplit;
}

void Combine(MainViewForm& form, int n) {
    // Anything outside 1 to 4 is ignored.
    if (n < 1 || n > 4) return;
    form.CombineList(n).enabled = form.Combine(n);
}

void Reset(MainViewForm& form, std::time_t now) {
    form.m_timeReserve = now;
    form.m_dateReserve = now;
    DisableTimingAndOptions(form);
    form.m_comboSheet.Refill({SheetPrompt()});
    form.m_comboReceiverCol.Refill({ReceiverPrompt()});
    // The first delimiter is selected, or none (-1) when the list has no items.
    form.m_comboDelimiter.selection = form.m_comboDelimiter.items.empty() ? -1 : 0;
    form.m_strSheetName.clear();
    form.m_strDelimiter.clear();
    form.m_strByteCount = SmsCounterText(0);
    form.m_nReserve = 0;
    // -1 leaves the list with no selection.
    form.m_comboHour.selection = -1;
    form.m_comboMinute.selection = -1;
    form.m_strSendFrom.clear();
    form.m_strSendTo.clear();
    form.m_bSplit = false;
    form.m_strSplitCount.clear();
    form.m_comboSplitInterval.selection = -1;
    for (int n = 1; n <= 4; ++n) {
        form.Combine(n) = false;
        form.CombineList(n).Empty();
    }
    // Both checks start turned on after a reset.
    form.m_bDedupe = true;
    form.m_bOwnReject = true;
}

}  // namespace pellora::send_setup
