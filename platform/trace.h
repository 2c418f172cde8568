#pragma once
// The diagnostic trace: one line per failure that the windows do not show in full (the curl
// code and HTTP status behind a box, a socket error, an import's reason, an update transfer),
// for the masks PELLORA_TRACE names. Off by default; never carries a password, a session key,
// a message body or a list of numbers.

#include <string>
#include <string_view>

namespace pellora::trace {

/// The channels of the trace; a mask is a set of them.
enum Channel : unsigned {
    kHttp = 1u << 0,    ///< page reads, form posts, downloads
    kSocket = 1u << 1,  ///< the login and send connections
    kSend = 1u << 2,    ///< the send run
    kImport = 1u << 3,  ///< recipient imports and workbook reads
    kUpdate = 1u << 4,  ///< the updater's transfers
    kAll = kHttp | kSocket | kSend | kImport | kUpdate,
};

/// The mask of a comma- or blank-separated list of channel names ("http,socket"; "all" for
/// every channel); case is ignored and unknown names are passed over.
unsigned ParseMask(std::string_view names);

/// The name of a single channel ("http", ...).
const char* ChannelName(Channel channel);

/// Whether the channel is switched on by PELLORA_TRACE now.
bool Enabled(Channel channel);

/// Writes "pellora <channel>: text" as one line to PELLORA_TRACE_FILE (appended) or, when that
/// is not set, to stderr; nothing when the channel is off.
void Write(Channel channel, const std::string& text);

/// The target's path without its query (which may name a user's numbers).
std::string PathOnly(std::string_view target);

}  // namespace pellora::trace
