#pragma once
// Local-time texts of the send-list build and the send run.

#include <ctime>
#include <string>
#include <string_view>

#include "platform/ui_seams.h"

namespace pellora::send_time {

/// The local time t formatted by strftime's format.
std::string FormatLocal(std::time_t t, const char* format);

/// The clock's current local time formatted by format.
std::string Now(const Clock& clock, const char* format);

/// The local time a "%Y-%m-%d %H:%M" text stands for (year from bytes 0-3, month 5-6, day 8-9,
/// hour 11-12, minute 14-15, seconds 0; missing or non-digit bytes read as 0), the
/// daylight-saving rule left to the system.
std::time_t ParseLocal(std::string_view text);

/// Format of send times and of the reply time stamp.
inline constexpr const char* kSendTimeFormat = "%Y-%m-%d %H:%M:%S";
/// Format of the run's stamp.
inline constexpr const char* kStampFormat = "%Y%m%d%H%M%S";
/// Format of the reservation date.
inline constexpr const char* kDateFormat = "%Y-%m-%d";

}  // namespace pellora::send_time
