#pragma once
// The fixed rules that turn cell values into text.

#include <string>
#include <string_view>

namespace pellora::workbook {

/// How a boolean cell reads: "True"/"False", or the numeric "-1"/"0".
enum class BoolStyle { Words, Numeric };

/// A number as text: whole numbers below 1e15 in magnitude in plain digits ("1012345678"),
/// others with up to 15 significant digits and no trailing zeros ("0.1", "1.5E-07"); an
/// infinity or NaN gives empty text.
std::string NumberText(double value);

/// A boolean as text in the given style.
std::string BoolText(bool value, BoolStyle style);

/// A date serial (days since the workbook's origin, fraction = time of day) as
/// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" when it has a time, or "HH:MM:SS" for a time without a
/// date. Empty text when the serial is outside 0 ... 9999-12-31. With date1904 the origin is
/// 1904-01-01 (serial 0 itself reads "1904-01-01"), else the 1900 system (serial 1 =
/// 1900-01-01, 60 = the system's 1900-02-29).
std::string SerialDateText(double serial, bool date1904);

/// A date and time from its parts as SerialDateText writes them (time part only when not
/// midnight).
std::string DateTimeText(int year, int month, int day, int hour, int minute, double second);

/// A number as a workbook stores it ("12000", "-0.5", "1.5E-07", blanks around allowed) into
/// value; false when the text is no finite number.
bool ParseStoredNumber(std::string_view text, double& value);

/// An ISO 8601 date ("2027-01-15"), date and time ("2027-02-28T14:05:00", fractions of a
/// second and a zone allowed, the zone ignored) or time ("14:05:00") as SerialDateText writes
/// it; empty text when it is none of these.
std::string IsoDateText(std::string_view iso);

/// An ISO 8601 duration ("PT14H05M00S", "P1DT2H") in seconds; false when it is none.
bool IsoDurationSeconds(std::string_view iso, double& seconds);

/// True when a number format code shows a boolean: three sections of quoted words only, the
/// first two alike (how a boolean cell's format is stored, e.g. "TRUE";"TRUE";"FALSE").
bool IsBooleanFormat(std::string_view code);

/// True when a number format (built-in id, and its code when it has one) shows dates or times.
bool IsDateFormat(unsigned id, std::string_view code);

}  // namespace pellora::workbook
