/*
 * Encodes the fixed 40-byte login request and decodes the bodies of server messages, using
 * big-endian 32-bit integers at fixed offsets. Decoding goes through BodyInt, which reads missing
 * bytes as zero, so a short body never fails.
 */
#include "client/shell/login_messages.h"

#include <algorithm>

namespace pellora::login {

namespace {

// Writes the most significant byte first: 32 becomes 00 00 00 20.
void PutInt(std::string& out, std::size_t offset, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    out[offset] = static_cast<char>((u >> 24) & 0xFF);
    out[offset + 1] = static_cast<char>((u >> 16) & 0xFF);
    out[offset + 2] = static_cast<char>((u >> 8) & 0xFF);
    out[offset + 3] = static_cast<char>(u & 0xFF);
}

void PutField(std::string& out, std::size_t offset, std::string_view value) {
    // Copies at most 16 bytes; the rest of the field keeps the zeros the output was filled with.
    const std::size_t n = std::min(value.size(), kFieldSize);
    std::copy_n(value.data(), n, out.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

std::string BuildLoginRequest(std::string_view id, std::string_view password) {
    std::string out(kLoginRequestSize, '\0');
    PutInt(out, 0, kCmdLoginRequest);
    // The announced length is 32, the two fields after the 8-byte header, for 40 bytes in all.
    PutInt(out, 4, static_cast<std::int32_t>(2 * kFieldSize));
    PutField(out, kHeaderSize, id);
    PutField(out, kHeaderSize + kFieldSize, password);
    return out;
}

std::int32_t BodyInt(const ServerMessage& message, std::size_t offset) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = offset + i;
        const auto byte =
            at < message.body.size() ? static_cast<unsigned char>(message.body[at]) : 0u;
        // Bytes past the end shift in as zeros: a body 01 02 read at offset 0 gives 0x01020000.
        u = (u << 8) | byte;
    }
    return static_cast<std::int32_t>(u);
}

LoginReply DecodeLoginReply(const ServerMessage& message) {
    LoginReply reply;
    reply.result = BodyInt(message, 0);
    reply.value = BodyInt(message, 4);
    const std::size_t textAt = 8;
    if (message.body.size() > textAt) {
        std::string_view text(message.body);
        text = text.substr(textAt, kFieldSize);
        // The text is body bytes 8 to 23, cut at the first zero byte; with no zero byte, all of
        // them are kept.
        reply.text = std::string(text.substr(0, text.find('\0')));
    }
    return reply;
}

SendResult DecodeSendResult(const ServerMessage& message) {
    return SendResult{BodyInt(message, 0), BodyInt(message, 4)};
}

}  // namespace pellora::login
