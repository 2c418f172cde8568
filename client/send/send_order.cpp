#include "client/send/send_order.h"

#include <algorithm>
#include <string_view>

namespace pellora {

SendOrder OrderRecipients(const std::vector<RecipientRecord>& recipients, bool dedupe,
                          const std::vector<std::string>* rejects) {
    SendOrder result;
    const std::size_t n = recipients.size();
    // The recipients by number; a stable sort keeps equal numbers in grid order.
    std::vector<std::uint32_t> byNumber(n);
    for (std::size_t i = 0; i < n; ++i) byNumber[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](std::uint32_t a, std::uint32_t b) {
        return recipients[a].m_strPhone < recipients[b].m_strPhone;
    });

    std::vector<char> keep(n, 1);
    std::size_t left = n;
    if (dedupe) {
        for (std::size_t i = 1; i < n; ++i) {
            if (recipients[byNumber[i]].m_strPhone == recipients[byNumber[i - 1]].m_strPhone) {
                keep[byNumber[i]] = 0;
                --left;
            }
        }
        result.duplicates = static_cast<int>(n - left);
    }

    if (rejects != nullptr && !rejects->empty() && left > 0) {
        std::vector<std::string_view> sorted(rejects->begin(), rejects->end());
        std::sort(sorted.begin(), sorted.end());
        // One merge pass: every kept record whose number is listed goes, however often it
        // occurs in the grid or on the lists.
        std::size_t j = 0;
        for (std::size_t i = 0; i < n && j < sorted.size(); ++i) {
            const std::uint32_t index = byNumber[i];
            if (!keep[index]) continue;
            const std::string_view phone = recipients[index].m_strPhone;
            while (j < sorted.size() && sorted[j] < phone) ++j;
            if (j < sorted.size() && sorted[j] == phone) {
                keep[index] = 0;
                ++result.rejected;
            }
        }
    }

    result.positions.reserve(left - static_cast<std::size_t>(result.rejected));
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) result.positions.push_back(static_cast<std::uint32_t>(i));
    }
    return result;
}

}  // namespace pellora
