/*
 * Accumulates received bytes and takes complete messages off the front of the buffer, reading each
 * 8-byte header through BodyInt.
 */
#include "client/shell/login_frame_parser.h"

namespace pellora::login {

void LoginFrameParser::Append(std::string_view bytes) { m_buffer.append(bytes); }

std::optional<ServerMessage> LoginFrameParser::Next() {
    if (m_buffer.size() < kHeaderSize) return std::nullopt;
    ServerMessage header;
    header.body = m_buffer.substr(0, kHeaderSize);
    ServerMessage message;
    message.command = BodyInt(header, 0);
    message.length = BodyInt(header, 4);
    // The length is checked before the parser waits for the body, so an absurd announced length
    // never makes it buffer up to that size.
    if (message.length < 0 || message.length > kMaxLength) {
        message.badLength = true;
        m_buffer.clear();
        return message;
    }
    const std::size_t total = kHeaderSize + static_cast<std::size_t>(message.length);
    // For a command with length 24 the message needs 32 bytes; with 20 bytes buffered, nothing is
    // consumed yet.
    if (m_buffer.size() < total) return std::nullopt;
    message.body = m_buffer.substr(kHeaderSize, static_cast<std::size_t>(message.length));
    m_buffer.erase(0, total);
    return message;
}

}  // namespace pellora::login
