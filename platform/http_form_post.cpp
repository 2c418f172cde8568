/*
 * Assembles and sends a multipart/form-data POST over one reusable libcurl handle. CHttpFormPost
 * collects parts under a mutex through AddField and AddFile, which refuse quotes, line breaks, NUL
 * and the boundary delimiter. BuildBody sizes the parts first, then writes the body, reading each
 * file anew and checking it against the size recorded when it was added. Send needs a prior
 * Connect, resets the handle, posts the body with a hand-set Content-Length and clears the parts
 * only after an answer below 400.
 */
#include "platform/http_form_post.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <string_view>

#include "platform/curl_request.h"
#include "platform/http_get.h"
#include "platform/settings.h"

namespace pellora {
namespace {

// The pieces of the body around the inserted texts.
constexpr std::string_view kPartStart =
    "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"";
constexpr std::string_view kTextAfterName = "\"\r\n\r\n";
constexpr std::string_view kFileAfterName = "\"; filename=\"";
constexpr std::string_view kFileAfterFileName =
    "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
constexpr std::string_view kPartEnd = "\r\n";
constexpr std::string_view kBodyEnd = "----XJ-MPFD-BOUNDARY--\r\n";
// A delimiter line as it appears inside the body; no inserted text may hold it.
constexpr std::string_view kDelimiter = "\r\n----XJ-MPFD-BOUNDARY";

// Bodies are sized in signed 32 bits, as the Content-Length the server expects.
constexpr std::uint64_t kBodyLimit = INT_MAX;

// Replies of posts are kept up to this size; the rest is read and dropped.
constexpr std::size_t kPostReplyCap = kHttpReplyCap;

// Rejects an empty text and any CR, LF, quote or NUL, since these would end the quoted header
// value or its line; the explicit length 4 puts the NUL into the search set.
bool SafeName(const std::string& text) {
    return !text.empty() &&
           text.find_first_of(std::string_view("\r\n\"\0", 4)) == std::string::npos;
}

// Every inserted text follows a CR LF of the layout, so a delimiter may start right before it.
bool HoldsDelimiter(std::string_view text) {
    // The layout places CR LF right before each text, so a text starting with the boundary line
    // minus its CR LF would complete a delimiter.
    if (text.starts_with(kDelimiter.substr(2))) return true;
    return text.find(kDelimiter) != std::string_view::npos;
}

// Maps an errno from open or fstat to a post_error code; any errno not listed counts as access
// denied.
int OpenError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return post_error::kFileNotFound;
        case ENOMEM:
            return post_error::kNotEnoughMemory;
        default:
            return post_error::kAccessDenied;
    }
}

// An open file closed on every path.
class ReadFile {
  public:
    // m_fd is -1 when open fails, and errno is left as open set it for the caller to read.
    explicit ReadFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;
    int fd() const { return m_fd; }

  private:
    int m_fd;
};

// Opens path and gives its size; 0 or an error code (a folder or device is no file).
int ExamineFile(const std::string& path, std::uint64_t& size) {
    // Opens the file and stats the descriptor, so the size comes from the same file a read would
    // see; a folder or device is refused with kAccessDenied.
    ReadFile file(path);
    if (file.fd() < 0) return OpenError(errno);
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) return OpenError(errno);
    if (!S_ISREG(info.st_mode)) return post_error::kAccessDenied;
    size = static_cast<std::uint64_t>(info.st_size);
    return post_error::kSuccess;
}

// Appends exactly size bytes of the file at path; 1359 when the file is not of that size.
int AppendFile(std::string& body, const std::string& path, std::uint64_t size) {
    // Reopens the file at build time, since it may have changed or vanished since AddFile examined
    // it.
    ReadFile file(path);
    if (file.fd() < 0) return OpenError(errno);
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) return OpenError(errno);
    if (!S_ISREG(info.st_mode)) return post_error::kAccessDenied;
    // BuildBody already counted the size recorded by AddFile, so a file of another size would
    // break that length and is refused.
    if (static_cast<std::uint64_t>(info.st_size) != size) return post_error::kInternalError;
    const std::size_t start = body.size();
    // Grows the body first and reads straight into it, so the file bytes are not copied twice.
    body.resize(start + size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(file.fd(), body.data() + start + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return post_error::kReadFault;
        if (n == 0) return post_error::kInternalError;  // it shrank while being read
        done += static_cast<std::size_t>(n);
    }
    // One more read must hit end of file; a file that grew past its recorded size fails with
    // kInternalError.
    char extra = 0;
    ssize_t n = 0;
    do {
        n = ::read(file.fd(), &extra, 1);
    } while (n < 0 && errno == EINTR);
    if (n != 0) return n < 0 ? post_error::kReadFault : post_error::kInternalError;
    // File bytes follow a CR LF just like texts, so they get the same delimiter check.
    if (HoldsDelimiter(std::string_view(body).substr(start))) return post_error::kInvalidParameter;
    return post_error::kSuccess;
}

// Keeps at most kPostReplyCap bytes but always returns total so libcurl reads the reply to its
// end; with no reply string (user null) everything is dropped.
std::size_t KeepReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* reply = static_cast<std::string*>(user);
    const std::size_t total = size * count;
    if (reply != nullptr && reply->size() < kPostReplyCap) {
        reply->append(data, std::min(total, kPostReplyCap - reply->size()));
    }
    return total;
}

// Any failure other than a timeout or out-of-memory counts as no connection.
int TransferError(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return post_error::kTimeout;
        case CURLE_OUT_OF_MEMORY:
            return post_error::kNotEnoughMemory;
        default:
            return post_error::kCannotConnect;
    }
}

}  // namespace

// Host, port and agent are stored once by Connect and reused by every Send on the same handle.
struct CHttpFormPost::Connection {
    std::string agent;
    std::string host;
    int port = 0;
    curl_request::EasyHandle easy;  // kept across sends so the connection is reused
};

CHttpFormPost::CHttpFormPost() = default;

// Releases the handle and then the parts; neither depends on the other.
CHttpFormPost::~CHttpFormPost() {
    Close();
    ClearFields();
}

int CHttpFormPost::Connect(const std::string& agent, const std::string& host, int port) {
    if (m_hConnect) return post_error::kAlreadyExists;
    if (host.empty()) return post_error::kInvalidParameter;
    // An empty base URL means the host and port cannot form one, which is refused like a missing
    // host.
    if (curl_request::BaseUrl(host, port).empty()) return post_error::kInvalidParameter;
    try {
        auto connection = std::make_unique<Connection>();
        connection->agent = agent;
        connection->host = host;
        connection->port = port;
        connection->easy = curl_request::NewEasy();
        // A handle that could not be created is reported as a memory shortage.
        if (!connection->easy) return post_error::kNotEnoughMemory;
        m_hConnect = std::move(connection);
    } catch (const std::bad_alloc&) {
        return post_error::kNotEnoughMemory;
    }
    return post_error::kSuccess;
}

// m_pParts is only touched under m_csParts, which lets AddField and AddFile run alongside Parts on
// other threads.
int CHttpFormPost::StorePart(FormPart&& part) {
    std::lock_guard<std::mutex> lock(m_csParts);
    FormPart* entry = NewField();
    if (entry == nullptr) return post_error::kNotEnoughMemory;
    *entry = std::move(part);
    return post_error::kSuccess;
}

// Grows the capacity four entries at a time; a bad_alloc from reserve or emplace_back becomes
// nullptr instead of escaping.
FormPart* CHttpFormPost::NewField() {
    // The caller holds m_csParts.
    try {
        if (m_pParts.size() == m_pParts.capacity()) m_pParts.reserve(m_pParts.capacity() + 4);
        // The returned pointer stays valid only until the next insertion, which is why StorePart
        // fills it before releasing the lock.
        return &m_pParts.emplace_back();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CHttpFormPost::AddField(const std::string& name, const std::string& value) {
    // Only the name has to be non-empty; an empty value is accepted and posted as an empty part.
    if (!SafeName(name) || HoldsDelimiter(value)) return post_error::kInvalidParameter;
    try {
        FormPart part;
        part.kind = 0;
        part.name = name;
        part.value = value;
        return StorePart(std::move(part));
    } catch (const std::bad_alloc&) {
        return post_error::kNotEnoughMemory;
    }
}

int CHttpFormPost::AddFile(const std::string& name, const std::string& fileName,
                           const std::string& path) {
    if (!SafeName(name) || !SafeName(fileName) || path.empty()) {
        return post_error::kInvalidParameter;
    }
    std::uint64_t size = 0;
    // The file is examined now, and its size is recorded for BuildBody to count and for AppendFile
    // to check again.
    if (const int error = ExamineFile(path, size); error != post_error::kSuccess) return error;
    if (size == 0) return post_error::kEmptyFile;
    // A single file above INT_MAX could never fit a body sized in signed 32 bits.
    if (size > kBodyLimit) return post_error::kBufferOverflow;
    try {
        FormPart part;
        part.kind = 1;
        part.fileField = name;
        part.fileName = fileName;
        part.filePath = path;
        part.fileSize = size;
        return StorePart(std::move(part));
    } catch (const std::bad_alloc&) {
        return post_error::kNotEnoughMemory;
    }
}

// Returns a copy taken under the lock, so BuildBody works on a snapshot even while other threads
// add parts.
std::vector<FormPart> CHttpFormPost::Parts() const {
    std::lock_guard<std::mutex> lock(m_csParts);
    return m_pParts;
}

// Two passes: the first sums part lengths in 64 bits, e.g. a text part named "a" with value "bc"
// counts 60 + 1 + 5 + 2 + 2 = 70; the second writes them.
int CHttpFormPost::BuildBody(std::string& body) const {
    body.clear();
    try {
        const std::vector<FormPart> parts = Parts();
        std::uint64_t length = 0;
        for (const FormPart& part : parts) {
            if (part.kind == 0) {
                length += kPartStart.size() + part.name.size() + kTextAfterName.size() +
                          part.value.size() + kPartEnd.size();
            } else if (part.kind == 1) {
                length += kPartStart.size() + part.fileField.size() + kFileAfterName.size() +
                          part.fileName.size() + kFileAfterFileName.size() + part.fileSize +
                          kPartEnd.size();
            } else {
                return post_error::kInternalError;
            }
            // Checked after every part, so the sum stops as soon as it passes INT_MAX and cannot
            // overflow 64 bits.
            if (length > kBodyLimit) return post_error::kBufferOverflow;
        }
        if (length + kBodyEnd.size() > kBodyLimit) return post_error::kBufferOverflow;

        // Reserving the full size up front means the appends below never reallocate, and a memory
        // shortage shows up here as bad_alloc.
        body.reserve(length + kBodyEnd.size());
        for (const FormPart& part : parts) {
            body += kPartStart;
            if (part.kind == 0) {
                body += part.name;
                body += kTextAfterName;
                body += part.value;
            } else {
                body += part.fileField;
                body += kFileAfterName;
                body += part.fileName;
                body += kFileAfterFileName;
                // Any failure clears the partial body so a caller never sees half a body.
                if (const int error = AppendFile(body, part.filePath, part.fileSize);
                    error != post_error::kSuccess) {
                    body.clear();
                    return error;
                }
            }
            body += kPartEnd;
        }
        // length excludes kBodyEnd, so the written parts must match it exactly before the closing
        // line is added.
        if (body.size() != length) {
            body.clear();
            return post_error::kInternalError;
        }
        body += kBodyEnd;
    } catch (const std::bad_alloc&) {
        body.clear();
        return post_error::kNotEnoughMemory;
    }
    return post_error::kSuccess;
}

int CHttpFormPost::Send(const std::string& path, long* status, std::string* replyBody) {
    if (!m_hConnect) return post_error::kNotConnected;
    if (path.empty()) return post_error::kInvalidParameter;

    std::string body;
    if (const int error = BuildBody(body); error != post_error::kSuccess) return error;

    // Set by hand from the body actually built; the body never exceeds INT_MAX, as the server
    // expects.
    const std::string length = "Content-Length: " + std::to_string(body.size());
    curl_request::HeaderList headers;
    bool ready = true;
    // The declared boundary lacks the two leading dashes that each delimiter line in the body
    // carries; the empty "Accept:" and "Expect:" lines stop libcurl from sending those headers.
    for (const char* line : {"Content-Type: multipart/form-data; boundary=--XJ-MPFD-BOUNDARY",
                             length.c_str(), "Accept:", "Expect:"}) {
        ready = ready && curl_request::AppendHeader(headers, line);
    }
    if (!ready) return post_error::kNotEnoughMemory;

    std::string reply;
    CURL* h = m_hConnect->easy.get();
    // Reset clears the options of the previous send, while libcurl keeps the handle's open
    // connections for reuse.
    curl_easy_reset(h);
    ready = curl_request::ApplyCommon(h, curl_request::BaseUrl(m_hConnect->host, m_hConnect->port),
                                      path);
    ready &= curl_easy_setopt(h, CURLOPT_POST, 1L) == CURLE_OK;
    // libcurl reads the body from this pointer without copying it, so body must outlive
    // curl_easy_perform.
    ready &= curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data()) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(body.size())) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_TIMEOUT, long{settings::kHttpTransferTimeout}) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &KeepReply) == CURLE_OK;
    // With no reply asked for, the write data is null and KeepReply drops every byte.
    ready &=
        curl_easy_setopt(h, CURLOPT_WRITEDATA, replyBody != nullptr ? &reply : nullptr) == CURLE_OK;
    // An empty agent leaves the reset handle without a User-Agent of its own.
    if (!m_hConnect->agent.empty()) {
        ready &= curl_easy_setopt(h, CURLOPT_USERAGENT, m_hConnect->agent.c_str()) == CURLE_OK;
    }
    if (!ready) return post_error::kInternalError;

    const CURLcode code = curl_easy_perform(h);
    const long answer = curl_request::ResponseStatus(h);
    // The options point at this call's body and headers: drop them before they go.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);

    // The server answered: the post arrived, even when its reply broke off afterwards.
    if (answer == 0) {
        // With no status at all, the libcurl code picks the error, and status and replyBody are
        // left untouched.
        curl_request::TraceFailure("POST", m_hConnect->host, m_hConnect->port, path, "no response",
                                   answer, code);
        return TransferError(code);
    }
    // Stored for error statuses too, so the caller can see what a 400 or higher answer said.
    if (status != nullptr) *status = answer;
    if (replyBody != nullptr) *replyBody = std::move(reply);
    if (answer >= 400) {
        curl_request::TraceFailure("POST", m_hConnect->host, m_hConnect->port, path, "error status",
                                   answer, code);
        return post_error::kHttpStatus;
    }
    // The parts are cleared only on success, so a failed Send can be retried with the same parts.
    ClearFields();
    return post_error::kSuccess;
}

void CHttpFormPost::ClearFields() {
    std::lock_guard<std::mutex> lock(m_csParts);
    m_pParts.clear();
    // shrink_to_fit also returns the table's memory, not just its entries.
    m_pParts.shrink_to_fit();
}

// Drops the handle with its connection; Connect may then be called again, while the parts stay.
void CHttpFormPost::Close() { m_hConnect.reset(); }

}  // namespace pellora
