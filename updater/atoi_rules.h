#pragma once
// Reading a number the way the C library's atoi does, without its overflow.

#include <cstdint>
#include <string_view>

namespace pellora::updater {

/// Leading white space skipped, an optional sign, then the digits up to the first other
/// character; 0 without digits. The result saturates at the signed 32-bit limits.
std::int32_t AtoiSaturated(std::string_view text);

}  // namespace pellora::updater
