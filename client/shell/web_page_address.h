#pragma once
// Addresses of the service's pages shown in the embedded browser, and of the home page.

#include <string>

namespace pellora {

/// The five pages shown in the client's browser windows.
enum class WebPage {
    Results,   ///< send results (form 134)
    Reserved,  ///< reservations (form 138)
    Charge,    ///< charging (form 140)
    Notice,    ///< notices (the same for every user)
    UserInfo,  ///< member information
};

/// "http://" host [":" port when not 80] "/" page, the user id (CP949 bytes) percent-encoded
/// into "cid=".
std::string WebPageAddress(WebPage page, const std::string& host, int port,
                           const std::string& userId);

/// As above on the service host and web port from the settings.
std::string WebPageAddress(WebPage page, const std::string& userId);

/// The home page: "http://" host "/".
std::string HomePageAddress(const std::string& homeHost);

}  // namespace pellora
