/*
 * Turns a saved-message list reply into CMsgBoxItem records. A strict JSON reader parses the
 * reply, the array under the user's id is walked, and ReadMember copies each wanted member cut to
 * its width. Any bad entry fails the whole parse with no items, because the items move into the
 * result only after every entry has been read.
 */
#include "client/compose/saved_msg_reply.h"

#include <json/json.h>

#include <memory>

#include "platform/cp949.h"

namespace pellora {
namespace {

// Reads member name of entry into field, cut to width; false when it is not a text.
bool ReadMember(const Json::Value& entry, const char* name, std::size_t width, std::string& field) {
    // A width of 0 leaves the field as it was, so members that are not read stay empty in a new
    // item.
    if (width == 0) return true;
    const Json::Value& value = entry[name];
    if (value.isNull()) {
        field.clear();
        return true;
    }
    if (!value.isString()) return false;
    const char* begin = nullptr;
    const char* end = nullptr;
    // getString yields the raw byte range, which can hold zero bytes that a C-string read would
    // hide.
    value.getString(&begin, &end);
    std::string_view text(begin, static_cast<std::size_t>(end - begin));
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        text = text.substr(0, zero);
    }
    field = std::string(cp949::CutBytes(text, width));
    return true;
}

}  // namespace

SavedListParse ParseSavedMessages(std::string_view reply, const std::string& userId,
                                  const SavedMessageWidths& widths) {
    SavedListParse result;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Rejects any text after the root value.
    builder["failIfExtra"] = true;
    builder["stackLimit"] = 16;  // a list reply nests three deep
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        // The reader throws when the nesting passes the stack limit.
        if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors)) {
            return result;
        }
    } catch (const Json::Exception&) {
        return result;
    }
    if (!root.isObject()) return result;
    // The key is looked up by byte range, so an id made of any bytes still matches its exact key.
    const Json::Value* list = root.find(userId.data(), userId.data() + userId.size());
    if (list == nullptr || list->isNull()) {
        result.ok = true;
        return result;
    }
    if (!list->isArray()) return result;
    std::vector<CMsgBoxItem> items;
    items.reserve(list->size());
    for (const Json::Value& entry : *list) {
        // An entry that is not an object, such as a bare string, fails the whole list.
        if (!entry.isObject()) return result;
        CMsgBoxItem item;
        if (!ReadMember(entry, "idx", widths.idx, item.m_szIdx) ||
            !ReadMember(entry, "title", widths.title, item.m_szTitle) ||
            !ReadMember(entry, "msg", widths.msg, item.m_szMsg) ||
            !ReadMember(entry, "img1", widths.img, item.m_szImg1) ||
            !ReadMember(entry, "img2", widths.img, item.m_szImg2) ||
            !ReadMember(entry, "img3", widths.img, item.m_szImg3)) {
            return result;
        }
        items.push_back(std::move(item));
    }
    result.ok = true;
    result.items = std::move(items);
    return result;
}

}  // namespace pellora
