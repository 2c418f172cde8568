#pragma once
// Splitting of the web server's "|"-separated replies.

#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/// The values of a "|"-separated text; a run of "|" counts as one separator, so no value is
/// empty. When cutShort is set (the reply was cut before its end), the last value is incomplete
/// and dropped.
std::vector<std::string> SplitBars(std::string_view text, bool cutShort = false);

}  // namespace pellora
