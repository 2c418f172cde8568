#pragma once
// The HTTP client every window and run uses: page reads, multipart form posts and downloads.
// The libcurl backend is CurlHttpClient; tests hand in a scripted one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace pellora {

/// Largest reply kept from a "|" page; a longer reply is cut there and flagged.
inline constexpr std::size_t kHttpReplyCap = 1024 * 1024;
/// Largest reply read from a JSON page (address book, saved boxes).
inline constexpr std::size_t kHttpJsonReplyCap = 64 * 1024 * 1024;

/// What a page holds, which sets its bound and what a reply past the bound means.
enum class PageKind {
    Bars,   ///< "|"-separated values: cut at kHttpReplyCap, flagged, still read
    Json,   ///< one JSON document: a reply past kHttpJsonReplyCap fails the read
    Bytes,  ///< a binary body kept whole (zero bytes too): a reply past maxBytes fails the read
};

/// One page read: a GET with agent "HTTP" and accept type "*/*".
struct PageRequest {
    std::string host;
    int port = 80;
    std::string target;        ///< the object, with or without its leading "/"
    std::size_t readSize = 1;  ///< the reply is read in pieces of this size; each piece adds
                               ///< its text up to its first zero byte
    PageKind kind = PageKind::Bars;
    std::size_t maxBytes = 0;  ///< a Bytes page: the largest reply taken
};

/// Outcome of one page read.
struct HttpGetResult {
    bool ok = false;         ///< a whole reply arrived with a status below 400
    long status = 0;         ///< HTTP status, 0 when no response arrived
    bool truncated = false;  ///< the reply passed its page's bound and was cut there
};

/// One part of a form post.
struct FormField {
    bool file = false;  ///< a file part (else a text part)
    std::string name;   ///< the part's field name
    std::string value;  ///< a text part's value; a file part's file name in its header
    std::string path;   ///< a file part's local file, whose bytes are sent

    /// A text part.
    static FormField Text(std::string name, std::string value);
    /// A file part named fileName with the bytes of the file at path.
    static FormField File(std::string name, std::string fileName, std::string path);
};

/// One multipart form post; texts are CP949 bytes, sent unconverted.
struct FormPostRequest {
    std::string agent;  ///< the User-Agent
    std::string host;
    int port = 80;
    std::string path;               ///< the request target
    std::vector<FormField> fields;  ///< the parts, in order
};

/// Outcome of one form post.
struct FormPostResult {
    int code = 0;       ///< 0 when the post was answered below 400, else the post_error code
                        ///< of the first step that failed (see http_form_post.h)
    long status = 0;    ///< HTTP status, 0 when no response arrived
    std::string reply;  ///< the reply body (the first kHttpReplyCap bytes)
};

/// Receives the bytes so far and the announced total (0 when unknown); may be called from the
/// downloading thread.
using DownloadProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

/// No bound on a download's size.
inline constexpr std::uint64_t kUnboundedDownload = std::numeric_limits<std::uint64_t>::max();

/// One download of a file into a local file.
struct DownloadRequest {
    std::string host;
    int port = 80;
    std::string target;
    std::string path;  ///< the local file, created anew (an existing file or link fails)
    int fd = -1;       ///< when set, the body goes into this open, empty file instead of path:
                       ///< the caller's, never closed or removed by the download
    std::uint64_t maxBytes = kUnboundedDownload;  ///< a longer body fails the download
    std::string userAgent = "HTTP";
    DownloadProgress progress;                  ///< empty: no progress reports
    const std::atomic<bool>* cancel = nullptr;  ///< set: the transfer is aborted
};

/// Outcome of one download.
struct DownloadResult {
    bool ok = false;             ///< the whole body arrived with a 2xx status and was written
    long status = 0;             ///< HTTP status, 0 when no response arrived
    std::uint64_t received = 0;  ///< bytes written to the file
    std::string error;           ///< what went wrong, for the log
};

/// The HTTP requests of the client. Every call blocks until its request has ended and may run
/// on any thread.
class HttpClient {
  public:
    virtual ~HttpClient() = default;

    /// GETs a page into reply (emptied first; never more than the page's bound). Fails when no
    /// response arrives or the status is 400 or more; a JSON page also fails (with reply
    /// emptied) when its reply passed its bound.
    virtual HttpGetResult ReadPage(const PageRequest& request, std::string& reply) = 0;

    /// Posts the parts as one multipart/form-data body.
    virtual FormPostResult PostForm(const FormPostRequest& request) = 0;

    /// GETs a file into request.path (or request.fd), streamed. A status other than 2xx, a short
    /// body, a body past maxBytes, a stalled transfer or a write error fail; a file at path is
    /// then removed.
    virtual DownloadResult Download(const DownloadRequest& request) = 0;
};

}  // namespace pellora
