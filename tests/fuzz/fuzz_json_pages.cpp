// The JSON pages: address-book groups and entries, the three saved-message boxes. A reply that
// the address book's fast read takes must read the same as a JSON document.
#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/addressbook/addr_reply.h"
#include "client/addressbook/addr_reply_scanner.h"
#include "client/compose/saved_msg_reply.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr std::string_view kMembers[] = {"idx", "groupname", "credate", "hpno", "name", "etc"};

// Aborts when the fast read takes data but the document reader reads other texts from it.
void CheckFastRead(std::string_view data, const std::string& id) {
    std::vector<std::vector<std::string>> fast;
    const pellora::AddrScan scan =
        pellora::ScanAddrReply(data, id, kMembers, [&](std::span<const std::string_view> values) {
            fast.emplace_back(values.begin(), values.end());
        });
    if (scan != pellora::AddrScan::Read) return;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(data.data(), data.data() + data.size(), &root, &errors)) std::abort();
    const Json::Value& list = root[id];
    if (!list.isArray() || list.size() != fast.size()) std::abort();
    for (Json::Value::ArrayIndex i = 0; i < list.size(); ++i) {
        for (std::size_t m = 0; m < std::size(kMembers); ++m) {
            const std::string name(kMembers[m]);
            if (list[i].get(name, "").asString() != fast[i][m]) std::abort();
        }
    }
}

}  // namespace

PELLORA_FUZZ_TARGET(json_pages) {
    const std::string id = "testuser";
    std::vector<pellora::AddrGroupRecord> groups;
    (void)pellora::ParseAddrGroups(data, id, groups);
    std::vector<pellora::AddrEntryRecord> entries;
    (void)pellora::ParseAddrEntries(data, id, entries);
    CheckFastRead(data, id);
    for (const auto& widths :
         {pellora::kSmsSavedWidths, pellora::kLmsSavedWidths, pellora::kMmsSavedWidths}) {
        (void)pellora::ParseSavedMessages(data, id, widths);
    }
}
