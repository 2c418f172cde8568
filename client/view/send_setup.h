#pragma once
// The rules of the main view's send options: the form's first state, the enabling that follows
// the timing, split and placeholder options, and the reset of the whole send setup.

#include <ctime>

#include "client/form/main_view_form.h"

namespace pellora::send_setup {

/// The form as built (its initial items) and after the view's initial update, at time now.
MainViewForm Initial(std::time_t now);

/// 예약 pressed: with 예약 chosen, the hour and minute lists and the date picker are enabled and
/// the lists select the hour and the five-minute step of now; else the three are disabled.
void Reserved(MainViewForm& form, const std::tm& now);
/// 즉시 pressed: the date picker and the hour and minute lists are disabled.
void Immediate(MainViewForm& form);
/// 분할전송 ticked or unticked: the split count and the interval list follow the tick.
void Split(MainViewForm& form);
/// Placeholder n (1 to 4) ticked or unticked: its column list follows the tick.
void Combine(MainViewForm& form, int n);

/// 전송초기화: every send option back to its default at time now (the message type, the
/// callback list and the balance stay). The SMS text is emptied by the view.
void Reset(MainViewForm& form, std::time_t now);

}  // namespace pellora::send_setup
