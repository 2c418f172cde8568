#pragma once
// The ways one run of the updater ends.

namespace pellora::updater {

/// How a run ended.
enum class UpdateEnd {
    None,               ///< still running
    NoAnswer,           ///< the gateway request failed or its reply is unusable
    Refused,            ///< the host refused the automatic update ("0")
    Current,            ///< the installed client is current
    DownloadFailed,     ///< the download or its check failed
    ReplacementFailed,  ///< the new client could not be put in place
    Updated,            ///< the new client is in place
    Closed,             ///< the user closed the window
    Locked,             ///< another updater of the folder ran: this one starts the client after it
    StartupFailed,      ///< the updater could not start
};

/// A short name of the end, for the trace ("no-answer", "updated", ...).
const char* UpdateEndName(UpdateEnd end);

/// True when the end starts the client with "/u".
bool StartsClient(UpdateEnd end);

}  // namespace pellora::updater
