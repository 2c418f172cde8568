#pragma once
// The version a client build carries in its own file, read back without running it.

#include <optional>
#include <string>

namespace pellora {

/// What stands before the version in the mark a build carries.
inline constexpr const char kVersionMarkPrefix[] = "\npellora-client-version=";

/// The version in the first well-formed mark (the prefix, 1 to 19 digits and dots, a line
/// feed) of the plain file path, read without following a link, never waiting on a pipe and
/// no further than maxBytes. Nothing when there is none.
std::optional<std::string> ReadVersionMark(const std::string& path, unsigned long long maxBytes);

}  // namespace pellora
