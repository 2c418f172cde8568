#pragma once
// The address book's change posts: one multipart form post each, agent "SMS", the reply not
// read. Each returns 0 when the post was sent, else the first failing step's error code.

#include <string>
#include <utility>
#include <vector>

namespace pellora {

class HttpClient;

/// Where the posts go.
struct AddrPostTarget {
    std::string host;            ///< the service host
    int port = 80;               ///< the web server's port
    HttpClient* http = nullptr;  ///< the client that posts (required)
};

/// The post paths.
namespace addr_post {
inline constexpr const char* kNewGroup = "/setaddrgroup.jsp";
inline constexpr const char* kNewEntries = "/setaddrdata.jsp";
inline constexpr const char* kMove = "/moveaddrgroup.jsp";
inline constexpr const char* kDelete = "/deladdrgroup.jsp";
inline constexpr const char* kEdit = "/modifyaddrdata.jsp";
}  // namespace addr_post

/// Posts the text fields, in order, to path.
int PostAddrChange(const AddrPostTarget& target, const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& fields);

/// "m_id", "groupname".
int PostNewGroup(const AddrPostTarget& target, const std::string& id, const std::string& name);
/// "m_id", "groupname", "data".
int PostNewEntries(const AddrPostTarget& target, const std::string& id, const std::string& group,
                   const std::string& json);
/// "m_id", "isall", "groupname", "newgroupname", "data".
int PostMoveEntries(const AddrPostTarget& target, const std::string& id, bool all,
                    const std::string& group, const std::string& newGroup, const std::string& json);
/// "m_id", "isall", "groupname", "data".
int PostDeleteEntries(const AddrPostTarget& target, const std::string& id, bool all,
                      const std::string& group, const std::string& json);
/// "m_id", "groupname", "oldhpno", "oldname", "data".
int PostEditEntry(const AddrPostTarget& target, const std::string& id, const std::string& group,
                  const std::string& oldPhone, const std::string& oldName, const std::string& json);

}  // namespace pellora
