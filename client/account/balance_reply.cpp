/*
 * Turns the balance page's reply into the three label texts. The head of the reply is cut and
 * split on "|". Value 0 becomes the balance as it stands. Values 1 to 3 and values 4 to 6 each
 * become one "[SMS] / [LMS] / [MMS]" line.
 */
#include "client/account/balance_reply.h"

#include <vector>

#include "client/account/bar_fields.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

constexpr std::size_t kPriceWidth = 7;
constexpr std::size_t kCountWidth = 15;

// Joins values first to first+2, each cut to width bytes; an index past the end gives an empty
// text, so values {"1000","20"} with first 1 give "[SMS] 20 / [LMS]  / [MMS]  ".
std::string ThreeValues(const std::vector<std::string>& values, std::size_t first,
                        std::size_t width) {
    auto value = [&](std::size_t i) {
        return i < values.size() ? std::string(cp949::CutBytes(values[i], width)) : std::string();
    };
    return "[SMS] " + value(first) + " / [LMS] " + value(first + 1) + " / [MMS] " +
           value(first + 2) + " ";
}

}  // namespace

BalanceLabels ParseBalanceReply(std::string_view reply) {
    // Only the head of the reply is used; a character cut there is not shown.
    const std::vector<std::string> values = SplitBars(cp949::CutBytes(reply, kBalanceReplyUsed));
    BalanceLabels labels;
    if (!values.empty()) labels.balance = values[0];
    labels.price = ThreeValues(values, 1, kPriceWidth);
    // Counts start at index 4 because indexes 1 to 3 are the prices; a short reply leaves the
    // missing counts empty.
    labels.count = ThreeValues(values, 4, kCountWidth);
    return labels;
}

}  // namespace pellora
