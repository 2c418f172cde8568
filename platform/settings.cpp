/*
 * Each call reads its environment variable afresh and falls back to a built-in value when the
 * variable is unset or empty, or, for a port, not a decimal number from 1 to 65535.
 */
#include "platform/settings.h"

#include <cstdlib>

namespace pellora::settings {
namespace {

std::string EnvOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset, so PELLORA_SERVICE_HOST="" still gives 127.0.0.1.
    return (v != nullptr && *v != '\0') ? std::string(v) : std::string(fallback);
}

/// The port in the variable when it is a decimal number 1..65535, else fallback.
int PortOr(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return fallback;
    long n = 0;
    for (const char* p = v; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return fallback;
        n = n * 10 + (*p - '0');
        // Checked after each digit, so n cannot overflow: "70000" falls back on its last digit,
        // and "0" falls back at the end below.
        if (n > 65535) return fallback;
    }
    return n >= 1 ? static_cast<int>(n) : fallback;
}

}  // namespace

std::string ServiceHost() { return EnvOr("PELLORA_SERVICE_HOST", "127.0.0.1"); }
std::string UpdateHost() { return EnvOr("PELLORA_UPDATE_HOST", "127.0.0.1"); }
std::string HomeHost() { return EnvOr("PELLORA_HOME_HOST", "127.0.0.1"); }

int WebPort() { return PortOr("PELLORA_WEB_PORT", 80); }
int LoginPort() { return PortOr("PELLORA_LOGIN_PORT", 40001); }
int SendPort() { return PortOr("PELLORA_SEND_PORT", 40000); }
int UpdatePort() { return PortOr("PELLORA_UPDATE_PORT", 80); }

std::string UiTraceFile() { return EnvOr("PELLORA_UI_TRACE", ""); }

std::string TraceMask() { return EnvOr("PELLORA_TRACE", ""); }
std::string TraceFile() { return EnvOr("PELLORA_TRACE_FILE", ""); }

}  // namespace pellora::settings
