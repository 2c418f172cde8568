#include "client/addressbook/addr_reply.h"

#include <json/json.h>

#include <memory>
#include <optional>

namespace pellora {
namespace {

// The user's array of flat objects; nullopt when the reply cannot be read that way.
std::optional<std::vector<Json::Value>> UserElements(std::string_view reply,
                                                     const std::string& id) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    builder["stackLimit"] = kAddrReplyDepthLimit;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::vector<Json::Value> elements;
    if (root.isNull()) return elements;
    if (!root.isObject()) return std::nullopt;
    const Json::Value* list = root.find(id.data(), id.data() + id.size());
    if (!list || list->isNull()) return elements;
    if (!list->isArray()) return std::nullopt;
    for (const Json::Value& element : *list) {
        if (!element.isObject() && !element.isNull()) return std::nullopt;
        elements.push_back(element);
    }
    return elements;
}

// The member read as text; nullopt when it cannot be given as text.
std::optional<std::string> Member(const Json::Value& element, const char* name) {
    if (element.isNull()) return std::string();
    const Json::Value* value = element.find(name, name + std::char_traits<char>::length(name));
    if (!value || value->isNull()) return std::string();
    if (value->isArray() || value->isObject()) return std::nullopt;
    try {
        return value->asString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool ParseAddrGroups(std::string_view reply, const std::string& id,
                     std::vector<AddrGroupRecord>& groups) {
    const auto elements = UserElements(reply, id);
    if (!elements) return false;
    std::vector<AddrGroupRecord> read;
    read.reserve(elements->size());
    for (const Json::Value& element : *elements) {
        const auto idx = Member(element, "idx");
        const auto grpname = Member(element, "grpname");
        if (!idx || !grpname) return false;
        read.push_back(AddrGroupRecord::Make(*idx, *grpname));
    }
    groups.insert(groups.end(), read.begin(), read.end());
    return true;
}

bool ParseAddrEntries(std::string_view reply, const std::string& id,
                      std::vector<AddrEntryRecord>& entries) {
    const auto elements = UserElements(reply, id);
    if (!elements) return false;
    std::vector<AddrEntryRecord> read;
    read.reserve(elements->size());
    for (const Json::Value& element : *elements) {
        const char* names[] = {"idx", "groupname", "credate", "hpno", "name", "etc"};
        std::string values[6];
        for (int i = 0; i < 6; ++i) {
            auto value = Member(element, names[i]);
            if (!value) return false;
            values[i] = std::move(*value);
        }
        read.push_back(AddrEntryRecord::Make(values[0], values[1], values[2], values[3], values[4],
                                             values[5]));
    }
    entries.insert(entries.end(), read.begin(), read.end());
    return true;
}

}  // namespace pellora
