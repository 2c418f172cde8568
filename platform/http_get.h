#pragma once
// Page reads from the web server: the GET routine every page-reading window uses.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pellora {

/// Largest reply kept from a "|" page; a longer reply is cut there and flagged.
inline constexpr std::size_t kHttpReplyCap = 1024 * 1024;
/// Largest reply read from a JSON page (address book, saved boxes).
inline constexpr std::size_t kHttpJsonReplyCap = 64 * 1024 * 1024;

/// What a page holds, which sets its bound and what a reply past the bound means.
enum class PageKind {
    Bars,  ///< "|"-separated values: cut at kHttpReplyCap, flagged, still read
    Json,  ///< one JSON document: a reply past kHttpJsonReplyCap fails the read
};

/// Outcome of one page read.
struct HttpGetResult {
    bool ok = false;         ///< a whole reply arrived with a status below 400
    long status = 0;         ///< HTTP status, 0 when no response arrived
    bool truncated = false;  ///< the reply passed its page's bound and was cut there
};

/// GETs object from host:port with agent "HTTP" and accept type "*/*", reading the reply in
/// pieces of readSize bytes until no data is left; each piece is appended up to its first zero
/// byte. reply is emptied first and holds what arrived, never more than the page's bound.
/// Fails when no response arrives or the status is 400 or more; a JSON page also fails (with
/// reply emptied) when its reply passed its bound.
HttpGetResult HttpGet(const std::string& host, const std::string& object, std::string& reply,
                      std::size_t readSize, int port, PageKind kind = PageKind::Bars);

/// As above on the web server's port from the settings.
HttpGetResult HttpGet(const std::string& host, const std::string& object, std::string& reply,
                      std::size_t readSize, PageKind kind = PageKind::Bars);

/// Percent-encodes every byte outside A-Za-z0-9-._~ (and "/" too unless keepSlash).
std::string UrlEncode(const std::string& value, bool keepSlash = false);

/// A request target: path with exactly one leading "/", then "?" and the pairs name=value with
/// each value percent-encoded, joined by "&". Names are inserted as they are.
std::string BuildTarget(const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& query = {});

/// Path with exactly one leading "/".
std::string NormalizeTarget(const std::string& target);

}  // namespace pellora
