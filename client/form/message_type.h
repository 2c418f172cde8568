#pragma once
// The message types the client sends.

namespace pellora {

/// The message types.
enum MessageType { kMsgSms = 0, kMsgLms = 1, kMsgMms = 2 };

}  // namespace pellora
