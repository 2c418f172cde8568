#pragma once
// The update host reached over HTTP.

#include <string>

#include "platform/http_client.h"
#include "updater/update_transport.h"

namespace pellora::updater {

/// Speaks to the update host at host:port through http.
class HttpUpdateTransport : public UpdateTransport {
  public:
    /// http outlives the transport.
    HttpUpdateTransport(HttpClient& http, std::string host, int port);

    GatewayAnswer FetchGateway() override;
    bool DownloadClient(int fd, std::uint64_t maxBytes, const ProgressSink& progress,
                        const std::atomic<bool>& cancel) override;
    std::optional<std::string> FetchSignature(const std::atomic<bool>& cancel) override;

  private:
    /// Traces a failed transfer of target.
    void TraceFailure(const char* target, const std::string& error, long status) const;

    HttpClient& m_http;
    std::string m_host;
    int m_port;
};

}  // namespace pellora::updater
