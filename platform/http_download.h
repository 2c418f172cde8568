#pragma once
// Downloads on libcurl into a local file (behind CurlHttpClient and the updater's transport).

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/http_client.h"

namespace pellora {

/// GETs target from host:port into a file created anew at path, streaming the body to the file
/// piece by piece. A file or link already at path is neither followed nor reused: the download
/// then fails and leaves it as it was. A status other than 2xx, a body shorter than its
/// Content-Length, a Content-Length above maxBytes, a body that grows past maxBytes (it is cut
/// there), a transfer below 1 byte/s for 30 s or a write error fail; the file is then removed.
/// cancel, when set, aborts the transfer. The request carries userAgent as its User-Agent.
DownloadResult HttpDownload(const std::string& host, int port, const std::string& target,
                            const std::string& path, const DownloadProgress& progress = {},
                            const std::atomic<bool>* cancel = nullptr,
                            std::uint64_t maxBytes = kUnboundedDownload,
                            const std::string& userAgent = "HTTP");

/// As HttpDownload, into the open file fd (empty, made by the caller), which is synced but
/// neither closed nor removed: after a failure the caller discards what it holds.
DownloadResult HttpDownloadInto(const std::string& host, int port, const std::string& target,
                                int fd, const DownloadProgress& progress = {},
                                const std::atomic<bool>* cancel = nullptr,
                                std::uint64_t maxBytes = kUnboundedDownload,
                                const std::string& userAgent = "HTTP");

}  // namespace pellora
