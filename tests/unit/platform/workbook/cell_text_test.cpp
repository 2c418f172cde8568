// The fixed value-to-text rules.

#include "platform/workbook/cell_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pellora::workbook {
namespace {

// NumberText keeps at most 15 significant digits, so 0.1 + 0.2 reads 0.3 and 1/3 stops after 15
// threes. Whole numbers below 1E+15 print in full, larger and tiny ones get an exponent of at
// least two digits, negative zero prints 0, and infinity or NaN print nothing.
TEST(NumberText, WholeAndFractionalNumbers) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1012345678, "1012345678"},
        {0, "0"},
        {-0.0, "0"},
        {-42, "-42"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {0.1, "0.1"},
        {3.25, "3.25"},
        {1.0 / 3, "0.333333333333333"},
        {1.5e-7, "1.5E-07"},
        {123456.7890123456, "123456.789012346"},
        {0.1 + 0.2, "0.3"},
        {-1234567.891, "-1234567.891"},
        {46446.5868055556, "46446.5868055556"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {-2.5e-300, "-2.5E-300"},
        {std::numeric_limits<double>::infinity(), ""},
        {std::nan(""), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// In the 1900 system, 1 is 1900-01-01 and 60 is 1900-02-29, so 61 is March 1. The fraction is the
// time of day: 0.54450231481 × 86400 = 47045 s = 13:04:05. A time that rounds to 24:00 gives the
// next bare date, a serial below 1 gives only the time, and a serial past 2958465 or below 0 gives
// nothing.
TEST(SerialDateText, DatesTimesAndSystems) {
    const struct {
        double serial;
        bool date1904;
        const char* text;
    } cases[] = {
        {45356, false, "2024-03-05"},
        {45356.54450231481, false, "2024-03-05 13:04:05"},
        {45356.99999999, false, "2024-03-06"},  // rounds to the next midnight
        {1, false, "1900-01-01"},
        {59, false, "1900-02-28"},
        {60, false, "1900-02-29"},
        {61, false, "1900-03-01"},
        {0.5, false, "12:00:00"},
        {0, false, "00:00:00"},
        {2958465, false, "9999-12-31"},
        {2958466, false, ""},
        {-1, false, ""},
        {0, true, "1904-01-01"},
        {0.5, true, "12:00:00"},
        {1, true, "1904-01-02"},
        {43894, true, "2024-03-05"},
    };
    // In the 1904 system, 0 is 1904-01-01 and 0.5 still prints only a time; 43894 there is the
    // same day as 45356 in the 1900 system.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(SerialDateText(c.serial, c.date1904), c.text) << c.serial << " " << c.date1904;
    }
    // The time is dropped when it is all zero, and 7.4 seconds print as 07.
    EXPECT_EQ(DateTimeText(2024, 3, 5, 0, 0, 0), "2024-03-05");
    EXPECT_EQ(DateTimeText(2024, 3, 5, 9, 8, 7.4), "2024-03-05 09:08:07");
}

// Built-in ids 14, 22 and 31 are dates, while 0 and 49 are not; with id 164 the code decides.
TEST(IsDateFormat, BuiltInIdsAndCodes) {
    EXPECT_TRUE(IsDateFormat(14, ""));
    EXPECT_TRUE(IsDateFormat(22, ""));
    EXPECT_TRUE(IsDateFormat(31, ""));  // a Korean built-in date
    EXPECT_FALSE(IsDateFormat(0, ""));
    EXPECT_FALSE(IsDateFormat(49, ""));
    // Date or time letters count only outside quotes, escapes and colour brackets. A locale tag
    // such as [$-412] and an elapsed [h] still count, while a quoted or escaped d and the E of an
    // exponent do not.
    const struct {
        const char* code;
        bool date;
    } cases[] = {
        {"yyyy-mm-dd", true},
        {"yyyy\"년\" m\"월\" d\"일\"", true},
        {"[$-412]yyyy-mm-dd", true},
        {"hh:mm:ss", true},
        {"[h]:mm", true},
        {"General", false},
        {"0.00E+00", false},
        {"#,##0\"원\"", false},
        {"[Red]#,##0;[Blue]-#,##0", false},
        {"0\"d\"", false},
        {"\\d0", false},
        {"000-0000-0000", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDateFormat(164, c.code), c.date) << c.code;
}

// A fourth section, even an empty one, or anything before the first quote rejects the code.
TEST(IsBooleanFormat, OnlyThreeQuotedWordsWithTheFirstTwoAlike) {
    const struct {
        const char* code;
        bool boolean;
    } cases[] = {
        {"\"TRUE\";\"TRUE\";\"FALSE\"", true},
        {"\"WAHR\";\"WAHR\";\"FALSCH\"", true},
        {"\"TRUE\";\"TRUE\"", false},
        {"\"TRUE\";\"TRUE\";\"FALSE\";", false},
        {"\"TRUE\";\"FALSE\";\"FALSE\"", false},
        {"\"a\";\"a\";\"a\"", false},
        {"0\"TRUE\";\"TRUE\";\"FALSE\"", false},
        {"General", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsBooleanFormat(c.code), c.boolean) << c.code;
}

// Stored ISO dates and durations read as the serial dates of the same moment do.
TEST(IsoDateText, DatesTimesAndDurations) {
    // Fractions of a second and a Z or offset are dropped without shifting the clock. A bad field,
    // another order or an hour on its own gives an empty text.
    const struct {
        const char* iso;
        const char* text;
    } dates[] = {
        {"2027-01-15", "2027-01-15"},
        {"2027-01-15T00:00:00", "2027-01-15"},
        {"2027-02-28T14:05:00", "2027-02-28 14:05:00"},
        {"2027-02-28T14:05:00.4Z", "2027-02-28 14:05:00"},
        {"2027-02-28T14:05:00+09:00", "2027-02-28 14:05:00"},
        {"14:05:00", "14:05:00"},
        {"00:00:05", "00:00:05"},
        {"12:60:00", ""},
        {"2027-13-01", ""},
        {"15.01.2027", ""},
        {"2027-01-15T14", ""},
        {"", ""},
    };
    for (const auto& c : dates) EXPECT_EQ(IsoDateText(c.iso), c.text) << c.iso;
    // 14 h 5 min is 50400 + 300 = 50700 s, and 1 day 2 h is 86400 + 7200 = 93600 s. An hour before
    // the T, an unknown unit or no parts at all make it fail, and then seconds is not checked.
    const struct {
        const char* iso;
        bool ok;
        double seconds;
    } durations[] = {
        {"PT14H05M00S", true, 50700},
        {"PT014H05M00S", true, 50700},
        {"P1DT2H", true, 93600},
        {"PT0.5S", true, 0.5},
        {"PT", false, 0},
        {"14:05", false, 0},
        {"PT5X", false, 0},
        {"P5H", false, 0},
    };
    for (const auto& c : durations) {
        double seconds = -1;
        EXPECT_EQ(IsoDurationSeconds(c.iso, seconds), c.ok) << c.iso;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(seconds, c.seconds) << c.iso;
        }
    }
}

TEST(BoolText, BothStyles) {
    EXPECT_EQ(BoolText(true, BoolStyle::Words), "True");
    EXPECT_EQ(BoolText(false, BoolStyle::Words), "False");
    EXPECT_EQ(BoolText(true, BoolStyle::Numeric), "-1");
    EXPECT_EQ(BoolText(false, BoolStyle::Numeric), "0");
}

}  // namespace
}  // namespace pellora::workbook
