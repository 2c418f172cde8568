/*
 * Parses the group and entry page replies into records. ReadRecords first tries ScanAddrReply,
 * which reads only the plain layout. Any other result discards what was read and re-reads the
 * reply with JsonCpp through ReadDocument. Both hand each element's member texts, in member-table
 * order, to a maker that builds the record. Parse appends only after the whole reply was read, so
 * a failure leaves the caller's vector unchanged.
 */
#include "client/addressbook/addr_reply.h"

#include <json/json.h>

#include <iterator>
#include <memory>
#include <optional>

#include "client/addressbook/addr_reply_scanner.h"

namespace pellora {
namespace {

// This order is the order of v[0], v[1], and so on in MakeGroup and MakeEntry; reordering it swaps
// fields between records.
constexpr std::string_view kGroupMembers[] = {"idx", "grpname"};
constexpr std::string_view kEntryMembers[] = {"idx", "groupname", "credate", "hpno", "name", "etc"};

// The member read as text; nullopt when it cannot be given as text.
std::optional<std::string> Member(const Json::Value& element, std::string_view name) {
    // A null element, or a missing or null member, gives empty text rather than a failure.
    if (element.isNull()) return std::string();
    const Json::Value* value = element.find(name.data(), name.data() + name.size());
    if (!value || value->isNull()) return std::string();
    // Numbers and booleans are turned into text by asString; arrays and objects make the whole
    // reply fail.
    if (value->isArray() || value->isObject()) return std::nullopt;
    try {
        return value->asString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reads the reply as one JSON document and hands on each element's members as text; false
// when the reply is not valid JSON or not of the form of a page reply.
bool ReadDocument(std::string_view reply, const std::string& id,
                  std::span<const std::string_view> members, const AddrScanElement& onElement) {
    Json::CharReaderBuilder builder;
    // Comments in the reply are accepted, and nesting deeper than kAddrReplyDepthLimit fails the
    // parse instead of recursing further.
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    builder["stackLimit"] = kAddrReplyDepthLimit;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors)) {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    // A null root, or a missing or null id member, reads as zero records and counts as success.
    if (root.isNull()) return true;
    if (!root.isObject()) return false;
    const Json::Value* list = root.find(id.data(), id.data() + id.size());
    if (!list || list->isNull()) return true;
    if (!list->isArray()) return false;
    // texts owns each element's strings and values views them. Both are overwritten for the next
    // element, so onElement must copy what it keeps.
    std::vector<std::string> texts(members.size());
    std::vector<std::string_view> values(members.size());
    for (const Json::Value& element : *list) {
        // A null element is allowed and yields a record of empty fields.
        if (!element.isObject() && !element.isNull()) return false;
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::optional<std::string> text = Member(element, members[i]);
            if (!text) return false;
            texts[i] = std::move(*text);
            values[i] = texts[i];
        }
        onElement(values);
    }
    return true;
}

// The records of the reply, read in its usual form at once and in any other form as a
// document; nullopt when it cannot be read.
template <typename Record>
std::optional<std::vector<Record>> ReadRecords(std::string_view reply, const std::string& id,
                                               std::span<const std::string_view> members,
                                               Record (*make)(std::span<const std::string_view>)) {
    std::vector<Record> read;
    const AddrScanElement keep = [&](std::span<const std::string_view> values) {
        read.push_back(make(values));
    };
    if (ScanAddrReply(reply, id, members, keep) == AddrScan::Read) return read;
    // The scanner may have passed some elements to keep before it gave up, so those records are
    // cleared before the document read.
    read.clear();
    if (!ReadDocument(reply, id, members, keep)) return std::nullopt;
    return read;
}

template <typename Record>
void Append(std::vector<Record>& to, std::vector<Record>&& read) {
    // An empty destination takes the read vector whole instead of moving the records one at a
    // time.
    if (to.empty()) {
        to = std::move(read);
        return;
    }
    to.insert(to.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

AddrGroupRecord MakeGroup(std::span<const std::string_view> v) {
    return AddrGroupRecord::Make(v[0], v[1]);
}

AddrEntryRecord MakeEntry(std::span<const std::string_view> v) {
    return AddrEntryRecord::Make(v[0], v[1], v[2], v[3], v[4], v[5]);
}

}  // namespace

bool ParseAddrGroups(std::string_view reply, const std::string& id,
                     std::vector<AddrGroupRecord>& groups) {
    // Records go through a temporary vector, so groups only grows when the read succeeded.
    auto read = ReadRecords<AddrGroupRecord>(reply, id, kGroupMembers, MakeGroup);
    if (!read) return false;
    Append(groups, std::move(*read));
    return true;
}

bool ParseAddrEntries(std::string_view reply, const std::string& id,
                      std::vector<AddrEntryRecord>& entries) {
    auto read = ReadRecords<AddrEntryRecord>(reply, id, kEntryMembers, MakeEntry);
    if (!read) return false;
    Append(entries, std::move(*read));
    return true;
}

}  // namespace pellora
