/*
 * Performs HTTP GETs through libcurl and builds the request targets passed to them. HttpGet sets
 * up an easy handle with fixed headers, agent and timeout, then points libcurl's write callback,
 * WriteReply, at a ReplyReader. The reader appends arriving bytes to the caller's reply under a
 * byte cap chosen by page kind. When the reader refuses more bytes, libcurl stops with a write
 * error; HttpGet still counts the transfer as complete if the reader marked the reply truncated.
 * BuildTarget gives the path exactly one leading slash and appends query values percent-encoded by
 * UrlEncode.
 */
#include "platform/http_get.h"

#include <algorithm>
#include <cstring>

#include "platform/curl_request.h"
#include "platform/settings.h"

namespace pellora {
namespace {

// Collects a reply as the classic read loop did: the bytes come in pieces of readSize, and each
// piece adds its text up to its first zero byte.
struct ReplyReader {
    // Take dereferences this without a check, so it must point at the caller's string before the
    // first call.
    std::string* reply = nullptr;
    // HttpGet raises this to at least 1; with 0, readSize - pieceFill would give n = 0 and the
    // loop would never advance.
    std::size_t readSize = 1;
    // reply->size() never exceeds cap, because each append is limited to room, so cap -
    // reply->size() cannot wrap.
    std::size_t cap = kHttpReplyCap;
    std::size_t pieceFill = 0;  // bytes of the current piece seen so far
    bool pieceCut = false;      // the current piece had its zero byte already
    bool keepZeros = false;     // a binary body: every byte counts
    bool truncated = false;

    // false once the reply passed the cap: the transfer then stops.
    bool Take(const char* data, std::size_t size) {
        // Bytes pages ignore piece boundaries: bytes are appended up to the cap, and any excess
        // marks the reply truncated and stops the transfer.
        if (keepZeros) {
            const std::size_t room = cap - reply->size();
            reply->append(data, std::min(size, room));
            truncated = size > room;
            return !truncated;
        }
        while (size > 0) {
            // n finishes the current piece at most; e.g. readSize 4, pieceFill 3, size 10 gives n
            // = 1, then the next piece starts.
            const std::size_t n = std::min(size, readSize - pieceFill);
            if (!pieceCut) {
                // Only the part before the piece's first zero byte is text; e.g. readSize 4 and
                // "ab\0cdefg" add "ab" from the first piece and "defg" from the second.
                const void* zero = std::memchr(data, '\0', n);
                const std::size_t text =
                    zero != nullptr
                        ? static_cast<std::size_t>(static_cast<const char*>(zero) - data)
                        : n;
                pieceCut = zero != nullptr;
                const std::size_t room = cap - reply->size();
                reply->append(data, std::min(text, room));
                // Only room bytes of the text were appended; the reply now sits exactly at cap.
                if (text > room) {
                    truncated = true;
                    return false;
                }
            }
            // Bytes after a zero byte are still counted, so piece boundaries stay aligned with
            // readSize.
            data += n;
            size -= n;
            pieceFill += n;
            if (pieceFill == readSize) {
                pieceFill = 0;
                pieceCut = false;
            }
        }
        return true;
    }
};

// Returning anything other than size * count makes libcurl abort the transfer with
// CURLE_WRITE_ERROR, which is how the cap stops a read.
std::size_t WriteReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* reader = static_cast<ReplyReader*>(user);
    const std::size_t total = size * count;
    return reader->Take(data, total) ? total : 0;
}

// These bytes stay literal in UrlEncode; every other byte is percent-encoded.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

HttpGetResult HttpGet(const std::string& host, const std::string& object, std::string& reply,
                      std::size_t readSize, int port, PageKind kind, std::size_t maxBytes) {
    HttpGetResult result;
    // The reply is cleared first, so every early return leaves it empty alongside a
    // default-constructed result.
    reply.clear();
    curl_request::EasyHandle easy = curl_request::NewEasy();
    curl_request::HeaderList headers;
    if (!easy || !curl_request::AppendHeader(headers, "Accept: */*")) return result;

    ReplyReader reader;
    reader.reply = &reply;
    reader.readSize = std::max<std::size_t>(readSize, 1);
    // A Bytes page takes maxBytes as its cap; with the default 0, any non-empty body is truncated
    // and the read fails.
    reader.cap = kind == PageKind::Json    ? kHttpJsonReplyCap
                 : kind == PageKind::Bytes ? maxBytes
                                           : kHttpReplyCap;
    reader.keepZeros = kind == PageKind::Bytes;

    CURL* h = easy.get();
    // The &= chain still runs every setopt, and one failure is enough to refuse the request.
    bool ready = curl_request::ApplyCommon(h, curl_request::BaseUrl(host, port), object);
    ready &= curl_easy_setopt(h, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_USERAGENT, "HTTP") == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_TIMEOUT, long{settings::kHttpTransferTimeout}) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteReply) == CURLE_OK;
    // The reader is a local variable; this works because curl_easy_perform returns before HttpGet
    // does.
    ready &= curl_easy_setopt(h, CURLOPT_WRITEDATA, &reader) == CURLE_OK;
    if (!ready) {
        curl_request::TraceFailure("GET", host, port, object, "request refused by libcurl", 0,
                                   CURLE_FAILED_INIT);
        return result;
    }

    const CURLcode code = curl_easy_perform(h);
    result.status = curl_request::ResponseStatus(h);
    result.truncated = reader.truncated;
    // A reply that broke off (other than at the cap) is no whole page and fails like no reply.
    const bool complete = code == CURLE_OK || (code == CURLE_WRITE_ERROR && reader.truncated);
    result.ok = complete && result.status > 0 && result.status < 400;
    // A JSON document or a binary body cut anywhere is no whole reply: the read fails.
    if (kind != PageKind::Bars && reader.truncated) {
        result.ok = false;
        reply.clear();
    }
    if (!result.ok) {
        // The status is checked before truncation, so a 404 whose body also passed the cap is
        // traced as "error status".
        const char* what = result.status == 0     ? "no response"
                           : result.status >= 400 ? "error status"
                           : reader.truncated     ? "reply past its bound"
                                                  : "reply broke off";
        curl_request::TraceFailure("GET", host, port, object, what, result.status, code);
    }
    return result;
}

HttpGetResult HttpGet(const std::string& host, const std::string& object, std::string& reply,
                      std::size_t readSize, PageKind kind) {
    return HttpGet(host, object, reply, readSize, settings::WebPort(), kind);
}

// The reserve is only a lower bound, since each encoded byte becomes three characters.
std::string UrlEncode(const std::string& value, bool keepSlash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (IsUnreserved(c) || (keepSlash && c == '/')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // For example, a space (0x20) becomes "%20", and "/" becomes "%2F" unless keepSlash is
            // set.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string BuildTarget(const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& query) {
    std::string target = NormalizeTarget(path);
    // A path that already carries a query gets further pairs joined with '&'.
    char separator = target.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : query) {
        target += separator;
        target += name;
        target += '=';
        target += UrlEncode(value);
        separator = '&';
    }
    return target;
}

std::string NormalizeTarget(const std::string& target) {
    // For example, "//a/b" becomes "/a/b", and both "" and "///" become "/".
    const std::size_t first = target.find_first_not_of('/');
    return '/' + (first == std::string::npos ? std::string() : target.substr(first));
}

}  // namespace pellora
