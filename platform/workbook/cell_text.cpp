#include "platform/workbook/cell_text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace pellora::workbook {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Civil date of a day count from 1970-01-01.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

std::string Format(const char* fmt, int a, int b, int c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

}  // namespace

std::string NumberText(double value) {
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0";
    char buf[40];
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

std::string BoolText(bool value, BoolStyle style) {
    if (style == BoolStyle::Words) return value ? "True" : "False";
    return value ? "-1" : "0";
}

std::string SerialDateText(double serial, bool date1904) {
    constexpr double kLastSerial1900 = 2958465.0;  // 9999-12-31
    const double last = date1904 ? kLastSerial1900 - 1462 : kLastSerial1900;
    if (!std::isfinite(serial) || serial < 0 || serial >= last + 1) return {};
    std::int64_t whole = static_cast<std::int64_t>(std::floor(serial));
    std::int64_t seconds = std::llround((serial - static_cast<double>(whole)) * 86400.0);
    if (seconds >= 86400) {
        ++whole;
        seconds -= 86400;
    }
    std::string time;
    if (seconds > 0 || whole == 0) {
        time = Format("%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    }
    if (whole == 0) return time;
    std::string date;
    if (!date1904 && whole == 60) {
        date = "1900-02-29";  // the day the 1900 system counts although it never was
    } else {
        std::int64_t days;
        if (date1904) {
            days = DaysFromCivil(1904, 1, 1) + whole;
        } else {
            days = DaysFromCivil(1899, 12, 30) + whole + (whole < 60 ? 1 : 0);
        }
        int y, m, d;
        CivilFromDays(days, y, m, d);
        if (y > 9999) return {};
        date = Format("%04d-%02d-%02d", y, m, d);
    }
    return time.empty() ? date : date + " " + time;
}

std::string DateTimeText(int year, int month, int day, int hour, int minute, double second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    std::string date = Format("%04d-%02d-%02d", year, month, day);
    const long s = std::lround(std::isfinite(second) ? second : 0);
    if (hour == 0 && minute == 0 && s == 0) return date;
    return date + " " + Format("%02d:%02d:%02d", hour, minute, static_cast<int>(s));
}

bool IsDateFormat(unsigned id, std::string_view code) {
    // Built-in date and time formats, the East Asian ones included.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58) || (id >= 71 && id <= 81)) {
        return true;
    }
    if (code.empty()) return false;
    // A code shows a date when a date or time letter appears outside quotes, escapes and
    // brackets (a bracket holds a colour, a condition or a locale, except elapsed [h] [m] [s]).
    // Only the first section (positive numbers) is looked at.
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
            continue;
        }
        if (c == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos) break;
            const std::string_view inner = code.substr(i + 1, end - i - 1);
            if (!inner.empty()) {
                const char f =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(inner[0])));
                bool elapsed = f == 'h' || f == 'm' || f == 's';
                for (char k : inner) {
                    if (std::tolower(static_cast<unsigned char>(k)) != f) elapsed = false;
                }
                if (elapsed) return true;
            }
            i = end;
            continue;
        }
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'y':
            case 'm':
            case 'd':
            case 'h':
            case 's':
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace pellora::workbook
