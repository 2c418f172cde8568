#pragma once
// Downloads of files from an HTTP server into a local file.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace pellora {

/// Outcome of one download.
struct DownloadResult {
    bool ok = false;             ///< the whole body arrived with a 2xx status and was written
    long status = 0;             ///< HTTP status, 0 when no response arrived
    std::uint64_t received = 0;  ///< bytes written to the file
    std::string error;           ///< what went wrong, for the log
};

/// Receives the bytes so far and the announced total (0 when unknown); may be called from the
/// downloading thread.
using DownloadProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

/// No bound on the body's size.
inline constexpr std::uint64_t kUnboundedDownload = std::numeric_limits<std::uint64_t>::max();

/// GETs target from host:port into the file at path (created or truncated), streaming the body
/// to the file piece by piece. A status other than 2xx, a body shorter than its Content-Length,
/// a Content-Length above maxBytes, a body that grows past maxBytes (it is cut there), a
/// transfer below 1 byte/s for 30 s or a write error fail; the file is then removed. cancel,
/// when set, aborts the transfer. The request carries userAgent as its User-Agent.
DownloadResult HttpDownload(const std::string& host, int port, const std::string& target,
                            const std::string& path, const DownloadProgress& progress = {},
                            const std::atomic<bool>* cancel = nullptr,
                            std::uint64_t maxBytes = kUnboundedDownload,
                            const std::string& userAgent = "HTTP");

}  // namespace pellora
