#pragma once
// The gateway page's reply: "<version>|<size>" or "0".

#include <string>
#include <string_view>

namespace pellora::updater {

/// Bytes of the reply body that count; the rest is dropped.
inline constexpr std::size_t kGatewayReplyLimit = 255;
/// Longest version or size piece kept.
inline constexpr std::size_t kGatewayPieceLimit = 9;

/// The reply split into its pieces.
struct GatewayReply {
    std::string version;  ///< first non-empty piece, at most 9 bytes (CP949)
    std::string size;     ///< last later non-empty piece, at most 9 bytes; empty when none

    /// True when the host refuses the automatic update (version exactly "0").
    bool Refused() const { return version == "0"; }
    /// True when the version holds a control byte (not a usable reply).
    bool VersionHasControlByte() const;
    /// The size as a number (atoi rules); 0 when empty, negative or not a number.
    int SizeValue() const;
};

/// Splits the first 255 bytes of body at "|" into non-empty pieces: the first is the version,
/// each later one in turn the size (so the last wins); each is cut to its first 9 characters.
GatewayReply SplitGatewayReply(std::string_view body);

}  // namespace pellora::updater
