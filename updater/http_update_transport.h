#pragma once
// The update host reached over HTTP.

#include <string>

#include "updater/update_transport.h"

namespace pellora::updater {

/// Speaks to the update host at host:port.
class HttpUpdateTransport : public UpdateTransport {
  public:
    HttpUpdateTransport(std::string host, int port);

    GatewayAnswer FetchGateway() override;
    bool DownloadClient(const std::string& path, std::uint64_t maxBytes,
                        const ProgressSink& progress, const std::atomic<bool>& cancel) override;
    std::optional<std::string> FetchSignature(const std::atomic<bool>& cancel) override;

  private:
    std::string m_host;
    int m_port;
};

}  // namespace pellora::updater
