#pragma once
// Host names, ports and switches taken from the environment.

#include <string>

namespace pellora::settings {

/// Host of the messaging and web servers (PELLORA_SERVICE_HOST, default 127.0.0.1).
std::string ServiceHost();
/// Host of the update server (PELLORA_UPDATE_HOST, default 127.0.0.1).
std::string UpdateHost();
/// Host of the home page (PELLORA_HOME_HOST, default 127.0.0.1).
std::string HomeHost();

/// Web server port (PELLORA_WEB_PORT, default 80).
int WebPort();
/// Login connection port (PELLORA_LOGIN_PORT, default 40001).
int LoginPort();
/// Send connection port (PELLORA_SEND_PORT, default 40000).
int SendPort();
/// Update host port (PELLORA_UPDATE_PORT, default 80).
int UpdatePort();

/// File that receives the UI trace (PELLORA_UI_TRACE), empty when tracing is off.
std::string UiTraceFile();

/// Channels of the diagnostic trace (PELLORA_TRACE, e.g. "http,socket"), empty when it is off.
std::string TraceMask();
/// File that receives the diagnostic trace (PELLORA_TRACE_FILE), empty for stderr.
std::string TraceFile();

/// Timeouts in seconds.
inline constexpr int kHttpConnectTimeout = 10;
inline constexpr int kHttpTransferTimeout = 60;
inline constexpr int kDownloadLowSpeedTime = 30;
inline constexpr int kTcpConnectTimeout = 15;
inline constexpr int kCheckReplyTimeout = 30;

}  // namespace pellora::settings
