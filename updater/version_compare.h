#pragma once
// Comparison of the offered and the installed client version.

#include <cstdint>
#include <string_view>

namespace pellora::updater {

/// Outcome of the comparison (the values the view's CompareVersion returns).
enum class VersionDecision { Refused = -1, UpdateDue = 0, Current = 1 };

/// The version as one number: every "." removed, then read like atoi (leading white space, an
/// optional sign, the digits up to the first other character; 0 without digits), saturated to
/// the signed 32-bit range.
std::int32_t VersionNumber(std::string_view version);

/// Refused when offered is exactly "0"; UpdateDue when its number is greater than installed's;
/// Current otherwise.
VersionDecision CompareVersion(std::string_view offered, std::string_view installed);

}  // namespace pellora::updater
