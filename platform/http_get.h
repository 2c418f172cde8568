#pragma once
// Page reads on libcurl (behind CurlHttpClient and the updater's transport) and the request
// targets of the pages.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/http_client.h"

namespace pellora {

/// GETs object from host:port with agent "HTTP" and accept type "*/*", reading the reply in
/// pieces of readSize bytes until no data is left; each piece is appended up to its first zero
/// byte (a Bytes page keeps every byte). reply is emptied first and holds what arrived, never
/// more than the page's bound (maxBytes for a Bytes page). Fails when no response arrives or the
/// status is 400 or more; a JSON or Bytes page also fails (with reply emptied) when its reply
/// passed its bound.
HttpGetResult HttpGet(const std::string& host, const std::string& object, std::string& reply,
                      std::size_t readSize, int port, PageKind kind = PageKind::Bars,
                      std::size_t maxBytes = 0);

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
