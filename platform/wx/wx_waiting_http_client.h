#pragma once
// The HTTP client handed to the windows: a request made on the window thread runs on a worker
// while the windows wait for it, so that they paint and their timers and sockets run.

#include "platform/http_client.h"

namespace pellora {

/// Decorates an HttpClient. Called on the window thread, each request runs on a worker thread
/// while the window thread waits for it (WaitForWorker: input held, the wait cursor past a
/// short delay), and returns its result there; a download's progress is reported on the window
/// thread during the wait, the latest figures only. Called on any other thread, it calls the
/// decorated client straight through.
class WxWaitingHttpClient final : public HttpClient {
  public:
    /// Decorates inner, which must outlive this client.
    explicit WxWaitingHttpClient(HttpClient& inner);

    HttpGetResult ReadPage(const PageRequest& request, std::string& reply) override;
    FormPostResult PostForm(const FormPostRequest& request) override;
    DownloadResult Download(const DownloadRequest& request) override;

  private:
    HttpClient& m_inner;
};

}  // namespace pellora
