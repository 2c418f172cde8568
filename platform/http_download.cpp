/*
 * Streams the body of an HTTP GET into a file descriptor through libcurl. HttpDownload creates the
 * target file exclusively, hands its descriptor to Transfer, closes it and unlinks the file when
 * anything failed; HttpDownloadInto passes the caller's descriptor straight through and leaves it
 * open. Transfer sets up one easy handle whose write callback (WriteBody) and progress callback
 * (OnProgress) share a DownloadState living on Transfer's stack for the length of
 * curl_easy_perform. After the transfer, Transfer turns the callbacks' flags, the libcurl code,
 * the status and the announced length into at most one error message, checked in a fixed order.
 */
#include "platform/http_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/curl_request.h"
#include "platform/settings.h"

namespace pellora {
namespace {

// The write callback can only refuse data, which libcurl reports as a plain write error, so these
// flags record which reason made it refuse.
struct DownloadState {
    CURL* handle = nullptr;
    int fd = -1;
    std::uint64_t received = 0;
    std::uint64_t reportedReceived = 0;
    std::uint64_t reportedTotal = 0;
    bool reported = false;
    bool badStatus = false;
    bool writeFailed = false;
    bool tooLarge = false;
    int writeErrno = 0;
    std::uint64_t maxBytes = kUnboundedDownload;
    const DownloadProgress* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;

    // Calls progress only when received or total changed since the last call, so repeated libcurl
    // ticks without new data produce no duplicate report; the first call always reports.
    void Report(std::uint64_t total) {
        if (progress == nullptr || !*progress) return;
        if (reported && received == reportedReceived && total == reportedTotal) return;
        reported = true;
        reportedReceived = received;
        reportedTotal = total;
        (*progress)(received, total);
    }
};

// Returning anything other than total makes libcurl stop the transfer with a write error; the flag
// set just before tells Transfer why.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<DownloadState*>(user);
    const std::size_t total = size * count;
    // An error page never reaches the file.
    const long status = curl_request::ResponseStatus(state->handle);
    if (status < 200 || status > 299) {
        state->badStatus = true;
        return 0;
    }
    // Nothing past the bound reaches the file.
    if (total > state->maxBytes - state->received) {
        // The test above subtracts instead of adding so received plus total cannot overflow: with
        // maxBytes 100 and received 90, a 20-byte piece lands here (20 > 10), while a 10-byte
        // piece is written.
        state->tooLarge = true;
        return 0;
    }
    std::size_t done = 0;
    while (done < total) {
        // Short writes are resumed where they stopped and EINTR is retried, so a piece is either
        // written whole or refused.
        const ssize_t n = ::write(state->fd, data + done, total - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            state->writeFailed = true;
            // A write returning 0 sets no errno, so ENOSPC is recorded for the message.
            state->writeErrno = n < 0 ? errno : ENOSPC;
            return 0;
        }
        done += static_cast<std::size_t>(n);
    }
    // Counts only pieces written whole, which is what the length check in Transfer compares.
    state->received += total;
    return total;
}

// A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which Transfer reports as
// "cancelled"; an unknown or negative total is reported as 0.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<DownloadState*>(user);
    if (state->cancel != nullptr && state->cancel->load()) return 1;
    state->Report(dltotal > 0 ? static_cast<std::uint64_t>(dltotal) : 0);
    return 0;
}

// Keeps status and received from the result so the log still shows how far the transfer got.
DownloadResult Fail(DownloadResult result, std::string error) {
    result.ok = false;
    result.error = std::move(error);
    return result;
}

/// The transfer into fd; label names the file in errors.
DownloadResult Transfer(const std::string& host, int port, const std::string& target, int fd,
                        const std::string& label, const DownloadProgress& progress,
                        const std::atomic<bool>* cancel, std::uint64_t maxBytes,
                        const std::string& userAgent) {
    DownloadResult result;
    curl_request::EasyHandle easy = curl_request::NewEasy();
    if (!easy) return Fail(result, "the HTTP library could not start");

    DownloadState state;
    state.handle = easy.get();
    state.progress = &progress;
    state.cancel = cancel;
    state.maxBytes = maxBytes;
    state.fd = fd;

    // Every option result is ANDed into ready, and a single failed option skips the transfer.
    CURL* h = easy.get();
    bool ready = curl_request::ApplyCommon(h, curl_request::BaseUrl(host, port), target);
    ready &= curl_easy_setopt(h, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent.c_str()) == CURLE_OK;
    // Together with CURLOPT_LOW_SPEED_TIME, this aborts a transfer that stays below 1 byte per
    // second for that many seconds.
    ready &= curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long{settings::kDownloadLowSpeedTime}) ==
             CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK;
    // The state lives on this stack frame; libcurl uses it only inside curl_easy_perform below.
    ready &= curl_easy_setopt(h, CURLOPT_WRITEDATA, &state) == CURLE_OK;
    // A body announced larger than the bound is refused before any of it is read.
    if (maxBytes < static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max())) {
        // Set only when maxBytes fits in curl_off_t, so kUnboundedDownload never sets a limit;
        // WriteBody still enforces the bound on bodies without a Content-Length.
        ready &= curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE,
                                  static_cast<curl_off_t>(maxBytes)) == CURLE_OK;
    }
    // Progress reporting must be switched on, or OnProgress would never run and cancel would never
    // be checked.
    ready &= curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress) == CURLE_OK;
    ready &= curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state) == CURLE_OK;

    const CURLcode code = ready ? curl_easy_perform(h) : CURLE_FAILED_INIT;
    result.status = curl_request::ResponseStatus(h);
    result.received = state.received;
    curl_off_t announced = -1;
    // announced stays -1 when the length is unknown, which disables the short-body check below.
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK) {
        announced = -1;
    }

    std::string error;
    // The order picks the most specific cause: WriteBody's refusals also surface as a libcurl
    // write error, so their flags are read before the generic code != CURLE_OK branch.
    if (!ready) {
        error = "the request could not be prepared";
    } else if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        error = "cancelled";
    } else if (state.badStatus ||
               (code == CURLE_OK && (result.status < 200 || result.status > 299))) {
        error = "HTTP status " + std::to_string(result.status);
    } else if (state.writeFailed) {
        error = "cannot write " + label + ": " + std::strerror(state.writeErrno);
    } else if (code != CURLE_OK) {
        error = curl_easy_strerror(code);
    } else if (announced >= 0 && static_cast<std::uint64_t>(announced) != state.received) {
        // A body shorter than its Content-Length, e.g. announced 1000 and received 600, gives
        // "received 600 of 1000 bytes".
        error = "received " + std::to_string(state.received) + " of " + std::to_string(announced) +
                " bytes";
    } else if (::fsync(fd) != 0) {
        // Reached only when everything else succeeded, so a success means the written bytes were
        // flushed to storage.
        error = "cannot sync " + label + ": " + std::strerror(errno);
    }
    if (!error.empty()) {
        curl_request::TraceFailure("GET", host, port, target, error, result.status, code);
        return Fail(result, error);
    }
    // A final report with the announced total so a listener ends on the last count even when no
    // tick followed the last piece.
    state.Report(announced > 0 ? static_cast<std::uint64_t>(announced) : 0);
    result.ok = true;
    return result;
}

}  // namespace

// The descriptor is owned here: it is closed on every path after the transfer, and the file is
// unlinked after any failure, a close failure included.
DownloadResult HttpDownload(const std::string& host, int port, const std::string& target,
                            const std::string& path, const DownloadProgress& progress,
                            const std::atomic<bool>* cancel, std::uint64_t maxBytes,
                            const std::string& userAgent) {
    DownloadResult result;
    // Checked before the file is created, so a cancelled download leaves nothing behind.
    if (cancel != nullptr && cancel->load()) return Fail(result, "cancelled");
    // Downloaded bytes go only into a file made here: never through a link planted at the name,
    // never into a file someone else made.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return Fail(result, "cannot create " + path + ": " + std::strerror(errno));
    result = Transfer(host, port, target, fd, path, progress, cancel, maxBytes, userAgent);
    // A close error only turns a success into a failure; an earlier error message is kept.
    if (::close(fd) != 0 && result.ok) {
        result = Fail(result, "cannot close " + path + ": " + std::strerror(errno));
    }
    // The file was created here with O_EXCL, so the unlink only removes what this call made.
    if (!result.ok) ::unlink(path.c_str());
    return result;
}

// The caller keeps ownership of fd: nothing here closes or unlinks it, and on failure it may hold
// a partial body.
DownloadResult HttpDownloadInto(const std::string& host, int port, const std::string& target,
                                int fd, const DownloadProgress& progress,
                                const std::atomic<bool>* cancel, std::uint64_t maxBytes,
                                const std::string& userAgent) {
    DownloadResult result;
    if (cancel != nullptr && cancel->load()) return Fail(result, "cancelled");
    if (fd < 0) return Fail(result, "no file to write into");
    return Transfer(host, port, target, fd, "the download", progress, cancel, maxBytes, userAgent);
}

}  // namespace pellora
