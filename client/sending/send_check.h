#pragma once
// The check request and reply of the send connection.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellora {

/// The 36-byte check request: type 3, length 28, kind, the id in 16 bytes, count, estimate;
/// integers 32-bit big-endian.
struct SendCheckRequest {
    static constexpr std::size_t kSize = 36;
    std::array<std::uint8_t, kSize> bytes{};

    /// The request for user id (cut to 16 bytes, zero-filled), message kind, record count and
    /// estimated size.
    static SendCheckRequest Build(std::string_view id, int kind, int count, int estimate);
};

/// The first 48 bytes of a check reply.
struct SendCheckReply {
    static constexpr std::size_t kSize = 48;
    static constexpr int kType = 4;
    std::array<std::uint8_t, kSize> bytes{};

    /// The reply held by the first 48 bytes of data (missing bytes read as zero).
    static SendCheckReply From(std::string_view data);

    int Type() const;
    int Result() const;
    /// Text 1 (4 bytes), 2 (24 bytes), 3 (8 bytes), each up to its first zero byte.
    std::string Text1() const;
    std::string Text2() const;
    std::string Text3() const;
};

}  // namespace pellora
