#include "client/shell/login_frame_parser.h"

namespace pellora::login {

void LoginFrameParser::Append(std::string_view bytes) { buffer_.append(bytes); }

std::optional<ServerMessage> LoginFrameParser::Next() {
    if (buffer_.size() < kHeaderSize) return std::nullopt;
    ServerMessage header;
    header.body = buffer_.substr(0, kHeaderSize);
    ServerMessage message;
    message.command = BodyInt(header, 0);
    message.length = BodyInt(header, 4);
    if (message.length < 0 || message.length > kMaxLength) {
        message.badLength = true;
        buffer_.clear();
        return message;
    }
    const std::size_t total = kHeaderSize + static_cast<std::size_t>(message.length);
    if (buffer_.size() < total) return std::nullopt;
    message.body = buffer_.substr(kHeaderSize, static_cast<std::size_t>(message.length));
    buffer_.erase(0, total);
    return message;
}

}  // namespace pellora::login
