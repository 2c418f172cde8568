// The JSON pages: address-book groups and entries, the three saved-message boxes.
#include <vector>

#include "client/addressbook/addr_reply.h"
#include "client/compose/saved_msg_reply.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(json_pages) {
    const std::string id = "testuser";
    std::vector<pellora::AddrGroupRecord> groups;
    (void)pellora::ParseAddrGroups(data, id, groups);
    std::vector<pellora::AddrEntryRecord> entries;
    (void)pellora::ParseAddrEntries(data, id, entries);
    for (const auto& widths :
         {pellora::kSmsSavedWidths, pellora::kLmsSavedWidths, pellora::kMmsSavedWidths}) {
        (void)pellora::ParseSavedMessages(data, id, widths);
    }
}
