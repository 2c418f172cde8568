#pragma once
// One libcurl client for the tests that reach the simulator over real HTTP.

#include "platform/curl_http_client.h"

namespace pellora::test {

/// The test program's libcurl client.
inline HttpClient& SharedCurlHttpClient() {
    static CurlHttpClient client;
    return client;
}

}  // namespace pellora::test
