#pragma once
// The balance page's reply and the three labels it fills.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

/// Bytes of the balance reply that are used.
inline constexpr std::size_t kBalanceReplyUsed = 383;

/// The texts of the balance, price and count labels (CP949).
struct BalanceLabels {
    std::string balance;  ///< label 1043: value 0 as it stands
    std::string price;    ///< label 1044: "[SMS] %s / [LMS] %s / [MMS] %s " of values 1 to 3
    std::string count;    ///< label 1045: the same form of values 4 to 6
};

/// Reads "balance|SMS price|LMS price|MMS price|SMS count|LMS count|MMS count": the first 383
/// bytes are used, a run of "|" is one separator, prices are cut to 7 bytes and counts to 15
/// (whole characters), missing values are empty.
BalanceLabels ParseBalanceReply(std::string_view reply);

}  // namespace pellora
