#pragma once
// The address book's two page replies: the groups and the entries of a user, as JSON.

#include <string>
#include <string_view>
#include <vector>

#include "client/addressbook/addr_records.h"

namespace pellora {

/// Deepest nesting of a reply that is read; a deeper one is a parse error.
inline constexpr int kAddrReplyDepthLimit = 64;

/// Reads the group reply {"<id>": [{"idx":..,"grpname":..}, ...]} and appends one record per
/// element to groups. false (and nothing appended) when the reply is not valid JSON or not of
/// that form; a reply without the id's member gives no groups.
bool ParseAddrGroups(std::string_view reply, const std::string& id,
                     std::vector<AddrGroupRecord>& groups);

/// Reads the entry reply (members "idx", "groupname", "credate", "hpno", "name", "etc") the
/// same way and appends one record per element to entries.
bool ParseAddrEntries(std::string_view reply, const std::string& id,
                      std::vector<AddrEntryRecord>& entries);

}  // namespace pellora
