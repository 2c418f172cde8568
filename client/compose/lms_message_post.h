#pragma once
// Saving an LMS title and body as a saved message on the web server.

#include <string>

namespace pellora {

class HttpClient;

/// The post that saves an LMS message.
inline constexpr const char* kSaveLmsPage = "/setlmsmsg.jsp";

/// Posts through http the escaped title and body as a saved LMS message of the user to
/// "/setlmsmsg.jsp" on host:port (fields "m_id", "title", "data", agent "SMS"); the steps stop at
/// the first that fails. 0 when every step returned 0, else that step's error code.
int PostLmsMessage(HttpClient& http, const std::string& host, int port, const std::string& id,
                   const std::string& escapedTitle, const std::string& escapedBody);

}  // namespace pellora
