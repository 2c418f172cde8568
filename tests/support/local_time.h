#pragma once
// A moment given as a local date and time of day.

#include <chrono>
#include <ctime>

namespace pellora::test {

/// The moment of the local date and time (month 1..12), daylight saving as the zone has it.
inline std::chrono::system_clock::time_point LocalMoment(int year, int month, int day, int hour,
                                                         int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace pellora::test
