#include "client/send/send_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

namespace pellora {

namespace {

__extension__ typedef unsigned __int128 Wide;

// The bytes the numbers use, each given its rank from 1 in byte order; 0 pads a shorter
// number. A number read as digits of base (ranks + 1) over the longest length is a code whose
// order is the numbers' byte order, the shorter first where one starts the other.
struct Alphabet {
    std::array<std::uint8_t, 256> rank{};
    unsigned base = 1;
    std::size_t length = 0;
    int codeBits = 0;  // bits of the largest code; above 128 when no code fits
};

Alphabet MakeAlphabet(const std::vector<RecipientRecord>& recipients) {
    Alphabet a;
    std::array<bool, 256> used{};
    for (const RecipientRecord& r : recipients) {
        a.length = std::max(a.length, r.m_strPhone.size());
        for (const char c : r.m_strPhone) used[static_cast<unsigned char>(c)] = true;
    }
    unsigned ranks = 0;
    for (std::size_t b = 0; b < used.size(); ++b) {
        if (used[b]) a.rank[b] = static_cast<std::uint8_t>(++ranks);
    }
    a.base = ranks + 1;
    // The number of codes, base ^ length, as long as it stays below 2^127.
    Wide codes = 1;
    for (std::size_t i = 0; i < a.length; ++i) {
        if (codes > (static_cast<Wide>(1) << 127) / a.base) {
            a.codeBits = 129;
            return a;
        }
        codes *= a.base;
    }
    const Wide largest = codes - 1;
    const auto high = static_cast<std::uint64_t>(largest >> 64);
    a.codeBits =
        high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(largest));
    return a;
}

// The code of number; false when number cannot be one of the recipients' numbers (a byte
// they do not use, or longer than the longest).
template <typename Code>
bool Encode(std::string_view number, const Alphabet& a, Code& code) {
    if (number.size() > a.length) return false;
    Code c = 0;
    for (std::size_t i = 0; i < a.length; ++i) {
        unsigned digit = 0;
        if (i < number.size()) {
            digit = a.rank[static_cast<unsigned char>(number[i])];
            if (digit == 0) return false;
        }
        c = c * a.base + digit;
    }
    code = c;
    return true;
}

// Sorts keys of (code, index) in one integer of type Key; the index breaks ties, so the first
// of equal numbers is the first in grid order.
template <typename Key>
SendOrder OrderByKeys(const std::vector<RecipientRecord>& recipients, bool dedupe,
                      const std::vector<std::string>* rejects, const Alphabet& a, int indexBits) {
    SendOrder result;
    const std::size_t n = recipients.size();
    const Key indexMask = (static_cast<Key>(1) << indexBits) - 1;
    std::vector<Key> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        Key code = 0;
        Encode(recipients[i].m_strPhone, a, code);
        keys[i] = (code << indexBits) | static_cast<Key>(i);
    }
    std::sort(keys.begin(), keys.end());

    std::vector<Key> listed;
    if (rejects != nullptr) {
        listed.reserve(rejects->size());
        for (const std::string& number : *rejects) {
            Key code = 0;
            if (Encode(number, a, code)) listed.push_back(code);
        }
        std::sort(listed.begin(), listed.end());
    }

    std::vector<char> keep(n, 1);
    std::size_t j = 0;
    Key previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Key code = keys[i] >> indexBits;
        const auto index = static_cast<std::size_t>(keys[i] & indexMask);
        const bool repeat = i > 0 && code == previous;
        previous = code;
        if (dedupe && repeat) {
            keep[index] = 0;
            ++result.duplicates;
            continue;
        }
        // One merge pass: every kept record whose number is listed goes.
        while (j < listed.size() && listed[j] < code) ++j;
        if (j < listed.size() && listed[j] == code) {
            keep[index] = 0;
            ++result.rejected;
        }
    }
    result.positions.reserve(n - static_cast<std::size_t>(result.duplicates + result.rejected));
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) result.positions.push_back(static_cast<std::uint32_t>(i));
    }
    return result;
}

}  // namespace

SendOrder OrderRecipients(const std::vector<RecipientRecord>& recipients, bool dedupe,
                          const std::vector<std::string>* rejects) {
    const std::size_t n = recipients.size();
    if (n == 0) return {};
    const Alphabet a = MakeAlphabet(recipients);
    const int indexBits = std::bit_width(static_cast<std::uint64_t>(n - 1));
    if (a.codeBits + indexBits <= 64) {
        return OrderByKeys<std::uint64_t>(recipients, dedupe, rejects, a, indexBits);
    }
    if (a.codeBits + indexBits <= 128) {
        return OrderByKeys<Wide>(recipients, dedupe, rejects, a, indexBits);
    }
    return OrderRecipientsByText(recipients, dedupe, rejects);
}

SendOrder OrderRecipientsByText(const std::vector<RecipientRecord>& recipients, bool dedupe,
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
