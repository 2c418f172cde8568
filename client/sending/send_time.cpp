/*
 * Converts between time_t and local-time texts. FormatLocal applies strftime to the localtime_r
 * breakdown, and Now formats the clock's current time. ParseLocal reads fixed byte positions of a
 * date text into a tm and lets mktime resolve it.
 */
#include "client/sending/send_time.h"

#include <chrono>

namespace pellora::send_time {

std::string FormatLocal(std::time_t t, const char* format) {
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    // strftime returns 0 when the result does not fit in 64 bytes, so the text is then empty.
    return std::string(buffer, n);
}

std::string Now(const Clock& clock, const char* format) {
    return FormatLocal(std::chrono::system_clock::to_time_t(clock.Now()), format);
}

namespace {

int Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const char c = i < text.size() ? text[i] : '0';
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return value;
}

}  // namespace

std::time_t ParseLocal(std::string_view text) {
    std::tm local{};
    local.tm_year = Digits(text, 0, 4) - 1900;
    local.tm_mon = Digits(text, 5, 2) - 1;
    local.tm_mday = Digits(text, 8, 2);
    local.tm_hour = Digits(text, 11, 2);
    local.tm_min = Digits(text, 14, 2);
    local.tm_sec = 0;
    local.tm_isdst = -1;
    // mktime normalizes out-of-range fields; month digits "13" roll into January of the next year.
    // It returns -1 when the time cannot be represented.
    return std::mktime(&local);
}

}  // namespace pellora::send_time
