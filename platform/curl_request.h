#pragma once
// Shared pieces of the web requests on libcurl: global set-up, addresses and common options.

#include <curl/curl.h>

#include <memory>
#include <string>

namespace pellora::curl_request {

/// Deletes an easy handle.
struct EasyDeleter {
    void operator()(CURL* handle) const;
};
/// An owned easy handle.
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

/// Frees a header list.
struct ListDeleter {
    void operator()(curl_slist* list) const;
};
/// An owned header list.
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

/// A new easy handle after the library's one-time global set-up (thread-safe); empty when the
/// library cannot give one.
EasyHandle NewEasy();

/// Appends one header line to list; false when memory runs out.
bool AppendHeader(HeaderList& list, const char* line);

/// "http://host:port/": the address the request is sent to (IPv6 literals bracketed); empty
/// for a host holding anything but name or address characters, or a port out of range.
std::string BaseUrl(const std::string& host, int port);

/// The request target as it goes on the wire: one leading "/", and every byte that may not
/// stand in a request line (controls, blank, bytes above 0x7E) percent-encoded.
std::string WireTarget(const std::string& target);

/// Sets the options every request shares: address and target, HTTP/1.1, no redirects, no
/// signals, connect timeout, the environment's proxy with loopback always reached directly.
/// false when an option is refused.
bool ApplyCommon(CURL* handle, const std::string& url, const std::string& target);

/// The HTTP status of the last transfer, 0 when no response arrived.
long ResponseStatus(CURL* handle);

/// Writes to the http trace "<method> host:port<path> failed: <what>, HTTP status <status>,
/// curl <code> (<its text>)"; the target's query is left out.
void TraceFailure(const char* method, const std::string& host, int port, const std::string& target,
                  const std::string& what, long status, CURLcode code);

}  // namespace pellora::curl_request
