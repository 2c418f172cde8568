/*
 * Builds and configures libcurl easy handles for the HTTP requests: owned handles and header
 * lists, a checked base address, a percent-encoded target and the shared option set. A caller gets
 * a handle from NewEasy, builds the address with BaseUrl, and passes both with the target to
 * ApplyCommon before adding its own options. Afterwards ResponseStatus and TraceFailure report the
 * result.
 */
#include "platform/curl_request.h"

#include <cstdlib>
#include <string_view>

#include "platform/http_get.h"
#include "platform/library_start.h"
#include "platform/settings.h"
#include "platform/trace.h"

namespace pellora::curl_request {
namespace {

bool IsAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Bytes that stand in a request target as they are: unreserved, sub-delims, ":@/?" and "%" when
// it starts an escape already.
bool KeptInTarget(const std::string& target, std::size_t at) {
    // Unreserved characters, sub-delims, ':', '@', '/' and '?' pass through; everything else not
    // alphanumeric is escaped.
    static constexpr std::string_view kKept = "-._~!$&'()*+,;=:@/?";
    const char c = target[at];
    // '%' is kept only when two hex digits follow, so "%zz" is sent as "%25zz".
    if (c == '%') return at + 2 < target.size() && IsHex(target[at + 1]) && IsHex(target[at + 2]);
    return IsAlnum(static_cast<unsigned char>(c)) || kKept.find(c) != std::string_view::npos;
}

// A host name or an address literal: nothing that would change the address around it.
bool SafeHost(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host) {
        // Only name and address-literal characters are allowed, so a host cannot carry '/', '@',
        // '?' or a blank.
        if (!IsAlnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']' && c != '_') {
            return false;
        }
    }
    return true;
}

// The hosts that are always reached without a proxy, after those the environment names.
std::string NoProxyList() {
    std::string list;
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        // The lowercase variable is read first, and an empty value counts as unset.
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            list = value;
            break;
        }
    }
    // "*" already exempts every host, so nothing is added.
    if (list == "*") return list;
    if (!list.empty()) list += ',';
    list += "localhost,127.0.0.0/8,::1";
    return list;
}

}  // namespace

void EasyDeleter::operator()(CURL* handle) const { curl_easy_cleanup(handle); }

void ListDeleter::operator()(curl_slist* list) const { curl_slist_free_all(list); }

EasyHandle NewEasy() {
    // No handle is created until the library's global set-up has succeeded.
    if (!StartNetworkLibrary()) return {};
    return EasyHandle(curl_easy_init());
}

bool AppendHeader(HeaderList& list, const char* line) {
    curl_slist* grown = curl_slist_append(list.get(), line);
    if (grown == nullptr) return false;
    // curl_slist_append returns the same head for a non-empty list, and unique_ptr::reset would
    // free its old pointer. The pointer is released first so the grown list is not freed; on
    // failure the list stays owned as it was.
    list.release();
    list.reset(grown);
    return true;
}

std::string BaseUrl(const std::string& host, int port) {
    if (!SafeHost(host) || port <= 0 || port > 65535) return {};
    std::string url = "http://";
    if (host.find(':') != std::string::npos && host.front() != '[') {
        url += '[' + host + ']';
    } else {
        url += host;
    }
    url += ':' + std::to_string(port) + '/';
    return url;
}

std::string WireTarget(const std::string& target) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string normal = NormalizeTarget(target);
    std::string out;
    out.reserve(normal.size());
    for (std::size_t at = 0; at < normal.size(); ++at) {
        const auto c = static_cast<unsigned char>(normal[at]);
        // Encoding runs on the NormalizeTarget result, so "/a b" becomes "/a%20b" and byte 0xB0
        // becomes "%B0".
        if (KeptInTarget(normal, at)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

bool ApplyCommon(CURL* handle, const std::string& url, const std::string& target) {
    if (url.empty()) return false;
    std::string address = url;
    // The base URL's trailing '/' is dropped because the wire target supplies the path's own
    // slash.
    if (!address.empty() && address.back() == '/') address.pop_back();
    address += WireTarget(target);
    const std::string noProxy = NoProxyList();
    // The results are combined with &= so every option is still attempted after one is refused.
    bool ok = true;
    ok &= curl_easy_setopt(handle, CURLOPT_URL, address.c_str()) == CURLE_OK;
    // curl is told to send the path as given instead of collapsing "." and ".." segments.
    ok &= curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK;
    // curl keeps its own copy of string options, so the local noProxy string may end with this
    // call.
    ok &= curl_easy_setopt(handle, CURLOPT_NOPROXY, noProxy.c_str()) == CURLE_OK;
    ok &= curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1}) == CURLE_OK;
    ok &= curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    // Without signals, the connect timeout can be used from threads other than the main one.
    ok &= curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long{settings::kHttpConnectTimeout}) ==
          CURLE_OK;
    // Only plain HTTP is allowed for this transfer.
    ok &= curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK;
    return ok;
}

void TraceFailure(const char* method, const std::string& host, int port, const std::string& target,
                  const std::string& what, long status, CURLcode code) {
    // The message is built only when the http trace is enabled.
    if (!trace::Enabled(trace::kHttp)) return;
    trace::Write(trace::kHttp, std::string(method) + " " + host + ":" + std::to_string(port) +
                                   trace::PathOnly(NormalizeTarget(target)) + " failed: " + what +
                                   ", HTTP status " + std::to_string(status) + ", curl " +
                                   std::to_string(static_cast<int>(code)) + " (" +
                                   curl_easy_strerror(code) + ")");
}

long ResponseStatus(CURL* handle) {
    long status = 0;
    // A failed query gives 0, the same as no response.
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) return 0;
    return status;
}

}  // namespace pellora::curl_request
