#pragma once
// What the update sequence asks of the update host.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pellora::updater {

/// The gateway page as received.
struct GatewayAnswer {
    bool ok = false;   ///< a 2xx response arrived
    long status = 0;   ///< HTTP status, 0 without a response
    std::string body;  ///< the body (the caller keeps only what counts)
};

/// Receives the bytes downloaded so far; called on the downloading thread.
using ProgressSink = std::function<void(std::uint64_t received)>;

/// The update host. Every call blocks and may run on a worker thread.
class UpdateTransport {
  public:
    virtual ~UpdateTransport() = default;

    /// GETs the gateway page.
    virtual GatewayAnswer FetchGateway() = 0;

    /// Downloads the client into the open, empty file fd. Fails on a transport error, a non-2xx
    /// status, a body longer than maxBytes or a write error; cancel aborts it. The caller owns
    /// the file and discards it after a failure.
    virtual bool DownloadClient(int fd, std::uint64_t maxBytes, const ProgressSink& progress,
                                const std::atomic<bool>& cancel) = 0;

    /// The detached signature of the client download (kept in memory, at most kSignatureLimit
    /// bytes), nullopt when it cannot be fetched or is longer.
    virtual std::optional<std::string> FetchSignature(const std::atomic<bool>& cancel) = 0;
};

}  // namespace pellora::updater
