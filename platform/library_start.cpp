/*
 * Starts libcurl and libsodium at most once per process and reports whether each start succeeded.
 */
#include "platform/library_start.h"

#include <curl/curl.h>
#include <sodium.h>

#include <mutex>

namespace pellora {

bool StartNetworkLibrary() {
    static std::once_flag once;
    static bool ready = false;
    // A failed init is not retried; later calls return the stored false.
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

bool StartCryptoLibrary() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace pellora
