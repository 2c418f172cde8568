/*
 * Sends the address book's change requests. Each Post function supplies a path from addr_post and
 * its text fields in a fixed order. PostAddrChange turns them into one multipart form request,
 * sends it through the target's HttpClient and returns only the result code, discarding the reply
 * body.
 */
#include "client/addressbook/addr_posts.h"

#include "platform/http_client.h"
#include "platform/http_get.h"
#include "platform/required_service.h"

namespace pellora {

int PostAddrChange(const AddrPostTarget& target, const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& fields) {
    // The path is normalized first. The fields start empty and are appended in the caller's order,
    // which is the order the form carries them.
    FormPostRequest post{"SMS", target.host, target.port, NormalizeTarget(path), {}};
    for (const auto& [name, value] : fields) post.fields.push_back(FormField::Text(name, value));
    // target.http has to be set before any post is made.
    HttpClient& http = RequiredService(target.http, "AddrPostTarget::http");
    // Only the code is returned; nothing in the reply is examined.
    return http.PostForm(post).code;
}

int PostNewGroup(const AddrPostTarget& target, const std::string& id, const std::string& name) {
    return PostAddrChange(target, addr_post::kNewGroup, {{"m_id", id}, {"groupname", name}});
}

int PostNewEntries(const AddrPostTarget& target, const std::string& id, const std::string& group,
                   const std::string& json) {
    return PostAddrChange(target, addr_post::kNewEntries,
                          {{"m_id", id}, {"groupname", group}, {"data", json}});
}

int PostMoveEntries(const AddrPostTarget& target, const std::string& id, bool all,
                    const std::string& group, const std::string& newGroup,
                    const std::string& json) {
    return PostAddrChange(target, addr_post::kMove,
                          {{"m_id", id},
                           {"isall", all ? "Y" : "N"},
                           {"groupname", group},
                           {"newgroupname", newGroup},
                           {"data", json}});
}

int PostDeleteEntries(const AddrPostTarget& target, const std::string& id, bool all,
                      const std::string& group, const std::string& json) {
    return PostAddrChange(
        target, addr_post::kDelete,
        {{"m_id", id}, {"isall", all ? "Y" : "N"}, {"groupname", group}, {"data", json}});
}

int PostEditEntry(const AddrPostTarget& target, const std::string& id, const std::string& group,
                  const std::string& oldPhone, const std::string& oldName,
                  const std::string& json) {
    // The old phone number and name are sent beside "data", which holds the entry's new values.
    return PostAddrChange(target, addr_post::kEdit,
                          {{"m_id", id},
                           {"groupname", group},
                           {"oldhpno", oldPhone},
                           {"oldname", oldName},
                           {"data", json}});
}

}  // namespace pellora
