/*
 * Filters the callback pages' replies. Values come from SplitBars, and only those that
 * IsOfferableCallback accepts are kept, either one number per value or as number/date pairs.
 */
#include "client/account/callback_reply.h"

#include "client/account/bar_fields.h"

namespace pellora {

bool IsOfferableCallback(std::string_view number) {
    if (number.empty() || number.size() > kCallbackMaxBytes) return false;
    for (const char c : number) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x00 to 0x1F and 0x7F are refused, while bytes from 0x80 up pass, so multi-byte
        // CP949 numbers are accepted.
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::vector<std::string> ParseCallbackList(std::string_view reply, bool cutShort) {
    std::vector<std::string> numbers;
    for (std::string& value : SplitBars(reply, cutShort)) {
        if (IsOfferableCallback(value)) numbers.push_back(std::move(value));
    }
    return numbers;
}

std::vector<CallbackDetail> ParseCallbackDetail(std::string_view reply, bool cutShort) {
    const std::vector<std::string> values = SplitBars(reply, cutShort);
    std::vector<CallbackDetail> rows;
    // Pairs are taken by position, so a refused number also drops the value after it; "n1|d1|n2"
    // gives {n1,d1} and {n2,""}.
    for (std::size_t i = 0; i < values.size(); i += 2) {
        if (!IsOfferableCallback(values[i])) continue;
        CallbackDetail row;
        row.number = values[i];
        if (i + 1 < values.size()) row.date = values[i + 1];
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace pellora
