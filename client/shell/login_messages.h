#pragma once
// The messages of the login connection: the request the client sends and the decoding of what
// the server sends. Integers are 32-bit signed big-endian; texts are CP949 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellora::login {

/// Commands of the login connection.
inline constexpr std::int32_t kCmdLoginRequest = 1;
inline constexpr std::int32_t kCmdLoginReply = 2;
inline constexpr std::int32_t kCmdSendResult = 7;
inline constexpr std::int32_t kCmdDeliveryAck = 100;

/// Size of the header every message starts with (command, length).
inline constexpr std::size_t kHeaderSize = 8;
/// Size of LoginRequest.
inline constexpr std::size_t kLoginRequestSize = 40;
/// Width of the id and password fields.
inline constexpr std::size_t kFieldSize = 16;
/// Largest length a server message may announce; anything outside 0..kMaxLength is handled as
/// a message of an unknown command.
inline constexpr std::int32_t kMaxLength = 64 * 1024;

/// The 40 bytes of LoginRequest: command 1, length 32, id and password each zero-padded to 16
/// bytes (a 16-byte value has no terminating zero; longer values are cut to 16 bytes).
std::string BuildLoginRequest(std::string_view id, std::string_view password);

/// One complete message of the server: its header and its body (the bytes after the header).
struct ServerMessage {
    std::int32_t command = 0;
    std::int32_t length = 0;
    std::string body;
    /// The message announced a length outside 0..kMaxLength (it is handled as an unknown
    /// command; body is empty).
    bool badLength = false;
};

/// The 32-bit big-endian integer at offset of the body; 0 for bytes past its end.
std::int32_t BodyInt(const ServerMessage& message, std::size_t offset);

/// LoginReply (command 2) as the client keeps it.
struct LoginReply {
    std::int32_t result = 0;  ///< 0 accepted, 1 logged in already, 2 bad id/password, else error
    std::int32_t value = 0;   ///< kept as decimal text
    std::string text;         ///< the bytes of the 16-byte text before the first zero byte
};
/// Decodes a LoginReply; fields past the end of a short message read as zero.
LoginReply DecodeLoginReply(const ServerMessage& message);

/// SendResult (command 7).
struct SendResult {
    std::int32_t status = 0;  ///< 1 the send run succeeded, else it failed
    std::int32_t count = 0;   ///< messages sent
};
/// Decodes a SendResult; fields past the end of a short message read as zero.
SendResult DecodeSendResult(const ServerMessage& message);

}  // namespace pellora::login
