#pragma once
// The libcurl backend of HttpClient.

#include "platform/http_client.h"

namespace pellora {

/// HttpClient on libcurl: every request on its own connection, HTTP/1.1, no redirects, the
/// environment's proxy (loopback always direct). Holds no state: one object serves every
/// thread.
class CurlHttpClient : public HttpClient {
  public:
    HttpGetResult ReadPage(const PageRequest& request, std::string& reply) override;
    FormPostResult PostForm(const FormPostRequest& request) override;
    DownloadResult Download(const DownloadRequest& request) override;
};

}  // namespace pellora
