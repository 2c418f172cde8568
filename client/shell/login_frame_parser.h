#pragma once
// The framing buffer of the login connection: bytes as they arrive in, whole messages out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "client/shell/login_messages.h"

namespace pellora::login {

/// Collects the bytes of the server's stream and cuts them into messages (an 8-byte header,
/// then as many bytes as its length says). Holds at most one message of kMaxLength bytes plus
/// what has arrived after it.
class LoginFrameParser {
  public:
    /// Adds bytes received from the socket.
    void Append(std::string_view bytes);

    /// The next complete message in arrival order, or nullopt while it is incomplete. A header
    /// whose length lies outside 0..kMaxLength is returned at once with badLength set; the
    /// stream cannot be framed after it, so every byte buffered is dropped.
    std::optional<ServerMessage> Next();

    /// Drops every byte buffered.
    void Clear() { m_buffer.clear(); }

    /// Bytes buffered and not yet returned as a message.
    std::size_t Buffered() const { return m_buffer.size(); }

  private:
    std::string m_buffer;
};

}  // namespace pellora::login
