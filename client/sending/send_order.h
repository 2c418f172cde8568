#pragma once
// Duplicate and reject-list removal on sorted lists, and the send order that remains.

#include <cstdint>
#include <string>
#include <vector>

#include "client/sending/recipient_record.h"

namespace pellora {

/// The send order of a build and what was removed.
struct SendOrder {
    std::vector<std::uint32_t> positions;  ///< indices into the recipients, in m_nSeq order
    int duplicates = 0;                    ///< records dropped as duplicates
    int rejected = 0;                      ///< records dropped by the reject lists
};

/// Sorts the recipients (given in m_nSeq order) by number, byte-wise with the shorter of two
/// numbers where one starts the other first; with dedupe keeps the first record in grid order
/// of every run of equal numbers; with rejects (null when the lists are not applied) drops every
/// remaining record whose number equals a reject number, in one merge pass over both sorted
/// lists. The survivors come back in m_nSeq order. O(n log n + m log m). The numbers are sorted
/// as compact keys (an order-keeping code of the number with the record's index) whenever
/// the numbers' bytes and lengths allow one of at most 128 bits, else as texts.
SendOrder OrderRecipients(const std::vector<RecipientRecord>& recipients, bool dedupe,
                          const std::vector<std::string>* rejects);

/// The same order and counts as OrderRecipients, always sorting the numbers as texts.
SendOrder OrderRecipientsByText(const std::vector<RecipientRecord>& recipients, bool dedupe,
                                const std::vector<std::string>* rejects);

}  // namespace pellora
