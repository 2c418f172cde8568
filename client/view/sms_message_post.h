#pragma once
// Saving an SMS text as a saved message on the web server.

#include <string>

namespace pellora {

class HttpClient;

/// Posts through http the escaped text as the saved SMS message of the user to "/setsmsmsg.jsp"
/// on host:port (fields "m_id" and "data", agent "SMS"); the steps stop at the first that
/// fails. 0 when every step returned 0, else that step's error code.
int PostSmsMessage(HttpClient& http, const std::string& host, int port, const std::string& id,
                   const std::string& escapedText);

}  // namespace pellora
