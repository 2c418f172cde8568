/*
 * Turns workbook cell values into the text the program shows. Numbers are written as integers or
 * in 15 significant digits, booleans as words or -1/0, and day serials of the 1900 and 1904
 * systems and ISO dates as YYYY-MM-DD with an optional HH:MM:SS. It also reads numbers stored as
 * text and ISO durations as seconds, and judges whether a number-format code shows a boolean or a
 * date. The day arithmetic goes through DaysFromCivil and CivilFromDays, which are inverses on a
 * count of days from 1970-01-01.
 */
#include "platform/workbook/cell_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace pellora::workbook {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Example: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Civil date of a day count from 1970-01-01.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    // Works as the inverse of DaysFromCivil. The year counts from March, so a month of 1 or 2
    // moves y on by one.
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

// Non-finite values give empty text, and 0 and -0 both give "0". Whole values below 1e15 are
// written as integers, so 3.0 gives "3". Others take 15 significant digits, so 1e20 gives "1E+20".
std::string NumberText(double value) {
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0";
    char buf[40];
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value)).ptr;
        return std::string(buf, end);
    }
    // As "%.15G" writes it.
    char* const end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    for (char* c = buf; c != end; ++c) {
        if (*c == 'e') *c = 'E';
    }
    return std::string(buf, end);
}

std::string BoolText(bool value, BoolStyle style) {
    // Words gives True or False; any other style gives -1 or 0.
    if (style == BoolStyle::Words) return value ? "True" : "False";
    return value ? "-1" : "0";
}

std::string SerialDateText(double serial, bool date1904) {
    constexpr double kLastSerial1900 = 2958465.0;  // 9999-12-31
    const double last = date1904 ? kLastSerial1900 - 1462 : kLastSerial1900;
    // Serials run from 0 up to the end of the last day, and anything else gives empty text.
    if (!std::isfinite(serial) || serial < 0 || serial >= last + 1) return {};
    std::int64_t whole = static_cast<std::int64_t>(std::floor(serial));
    // The fraction becomes whole seconds. A result rounded up to 86400 moves to the next day, so
    // 0.9999999 gives day 1 with no time.
    std::int64_t seconds = std::llround((serial - static_cast<double>(whole)) * 86400.0);
    if (seconds >= 86400) {
        ++whole;
        seconds -= 86400;
    }
    // Day 0 of the 1904 system is a day of the calendar; of the 1900 system, none.
    if (date1904 && whole == 0 && seconds == 0) return "1904-01-01";
    std::string time;
    // A time is written when there are seconds or no day at all: serial 0.5 gives "12:00:00", and
    // serial 0 in the 1900 system gives "00:00:00".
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
            // Serials below 60 gain a day to make up for the day 60 the system counts: 1 gives
            // 1900-01-01, 59 gives 1900-02-28 and 61 gives 1900-03-01.
            days = DaysFromCivil(1899, 12, 30) + whole + (whole < 60 ? 1 : 0);
        }
        int y, m, d;
        CivilFromDays(days, y, m, d);
        // Rounding up on the last day can carry the date past 9999, which gives empty text.
        if (y > 9999) return {};
        date = Format("%04d-%02d-%02d", y, m, d);
    }
    return time.empty() ? date : date + " " + time;
}

std::string DateTimeText(int year, int month, int day, int hour, int minute, double second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    std::string date = Format("%04d-%02d-%02d", year, month, day);
    // The second is rounded to the nearest whole one, and a non-finite one counts as 0; midnight
    // gives the date alone.
    const long s = std::lround(std::isfinite(second) ? second : 0);
    if (hour == 0 && minute == 0 && s == 0) return date;
    return date + " " + Format("%02d:%02d:%02d", hour, minute, static_cast<int>(s));
}

namespace {

// Reads exactly n digits at text[i], moving i past them.
bool Digits(std::string_view text, std::size_t& i, std::size_t n, int& value) {
    if (i + n > text.size()) return false;
    value = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const char c = text[i + k];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    i += n;
    return true;
}

// The decimal fraction (".5" or ",5") at text[i], moving i past it; 0 when there is none.
double Fraction(std::string_view text, std::size_t& i) {
    double value = 0;
    // Either a point or a comma starts the fraction, and each digit adds its place value, so ",25"
    // gives 0.25.
    if (i >= text.size() || (text[i] != '.' && text[i] != ',')) return 0;
    double scale = 0.1;
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value += (text[i++] - '0') * scale;
        scale /= 10;
    }
    return value;
}

// "HH:MM:SS" with optional fraction and zone at text[i], to the end.
bool ParseClock(std::string_view text, std::size_t i, int& hour, int& minute, double& second) {
    int s = 0;
    if (!Digits(text, i, 2, hour) || i >= text.size() || text[i++] != ':' ||
        !Digits(text, i, 2, minute)) {
        return false;
    }
    second = 0;
    if (i < text.size() && text[i] == ':') {
        ++i;
        if (!Digits(text, i, 2, s)) return false;
        second = s + Fraction(text, i);
    }
    // The zone is read only to pass over it, so the clock keeps the time as written; the zone's
    // minutes are optional.
    if (i < text.size() && text[i] == 'Z') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        int zh = 0, zm = 0;
        ++i;
        if (!Digits(text, i, 2, zh)) return false;
        if (i < text.size() && text[i] == ':') ++i;
        if (i < text.size() && !Digits(text, i, 2, zm)) return false;
    }
    // The whole text must be used, and 24 is allowed as an hour and anything below 61 as seconds.
    return i == text.size() && hour <= 24 && minute < 60 && second < 61;
}

}  // namespace

bool ParseStoredNumber(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A lone "+" is left for from_chars to refuse, and " +12.5 " reads as 12.5.
    if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts inf and nan, which isfinite turns away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string IsoDateText(std::string_view iso) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    std::size_t i = 0;
    // A colon as the third character marks a time alone, such as 12:30:15. That time is shown only
    // when it falls under a whole day, so 24:00 gives empty text.
    if (iso.size() >= 5 && iso[2] == ':') {
        if (!ParseClock(iso, 0, hour, minute, second)) return {};
        const double serial = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
        return serial < 1 ? SerialDateText(serial, false) : std::string();
    }
    if (!Digits(iso, i, 4, year) || i >= iso.size() || iso[i++] != '-' ||
        !Digits(iso, i, 2, month) || i >= iso.size() || iso[i++] != '-' ||
        !Digits(iso, i, 2, day)) {
        return {};
    }
    if (i < iso.size()) {
        if (iso[i] != 'T' && iso[i] != ' ') return {};
        if (!ParseClock(iso, i + 1, hour, minute, second)) return {};
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    return DateTimeText(year, month, day, hour, minute, second);
}

bool IsoDurationSeconds(std::string_view iso, double& seconds) {
    if (iso.size() < 2 || iso[0] != 'P') return false;
    seconds = 0;
    bool inTime = false, any = false;
    std::size_t i = 1;
    // Each unit is a number, an optional fraction and a letter: PT1H30M gives 3600 + 1800 = 5400,
    // and P1DT2H gives 93600. Only D is accepted before T, and only H, M and S after it. Years,
    // months and weeks therefore give false, and so do a second T and a bare P or PT.
    while (i < iso.size()) {
        if (iso[i] == 'T') {
            if (inTime) return false;
            inTime = true;
            ++i;
            continue;
        }
        const std::size_t start = i;
        double value = 0;
        while (i < iso.size() && iso[i] >= '0' && iso[i] <= '9') {
            value = value * 10 + (iso[i++] - '0');
        }
        value += Fraction(iso, i);
        // A unit needs digits or a fraction followed by a letter, with at most 20 characters of
        // number.
        if (i == start || i >= iso.size() || i - start > 20) return false;
        const char unit = iso[i++];
        if (!inTime && unit == 'D') {
            seconds += value * 86400;
        } else if (inTime && unit == 'H') {
            seconds += value * 3600;
        } else if (inTime && unit == 'M') {
            seconds += value * 60;
        } else if (inTime && unit == 'S') {
            seconds += value;
        } else {
            return false;
        }
        any = true;
    }
    return any;
}

// True only for exactly three quoted sections with ; between them, where the first two are equal
// and not empty and the third differs, such as "Yes";"Yes";"No". A trailing ; or anything outside
// quotes gives false.
bool IsBooleanFormat(std::string_view code) {
    std::string_view sections[3];
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < code.size()) {
        if (code[i] != '"') return false;
        const std::size_t end = code.find('"', i + 1);
        if (end == std::string_view::npos || count == 3) return false;
        sections[count++] = code.substr(i + 1, end - i - 1);
        i = end + 1;
        if (i < code.size() && code[i++] != ';') return false;
        if (i == code.size() && code.back() == ';') return false;
    }
    return count == 3 && !sections[0].empty() && sections[0] == sections[1] &&
           sections[2] != sections[0];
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
        // An escape, a padding character and a fill character each pass over the character after
        // them.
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
                // A bracket counts as elapsed time only when every character in it is the same h,
                // m or s: [hh] and [M] do, while [h:mm] and [Red] do not.
                bool elapsed = f == 'h' || f == 'm' || f == 's';
                for (char k : inner) {
                    if (std::tolower(static_cast<unsigned char>(k)) != f) elapsed = false;
                }
                if (elapsed) return true;
            }
            i = end;
            continue;
        }
        // An m counts as a date letter even where it shows minutes; 0.00E+00 has none of these
        // letters and is no date.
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
