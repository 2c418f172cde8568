#pragma once
// The callback-number pages' replies.

#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/// Longest callback number offered, in bytes.
inline constexpr std::size_t kCallbackMaxBytes = 31;

/// A callback number that may be offered: 1 to 31 bytes and no control byte.
bool IsOfferableCallback(std::string_view number);

/// The numbers of "number|number|...", in reply order, without those that cannot be offered.
/// cutShort: the reply was cut before its end (its last value is dropped).
std::vector<std::string> ParseCallbackList(std::string_view reply, bool cutShort = false);

/// One registered number with its registration date.
struct CallbackDetail {
    std::string number;
    std::string date;
};

/// The pairs of "number|date|number|date...", in reply order; a number without a date gets an
/// empty date; pairs whose number cannot be offered are left out.
std::vector<CallbackDetail> ParseCallbackDetail(std::string_view reply, bool cutShort = false);

}  // namespace pellora
