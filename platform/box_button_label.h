#pragma once
// The labels of the buttons of a message box.

#include "platform/message_box.h"

namespace pellora {

/// The label of the button that gives result, as a Korean system labels it whatever the
/// locale ("확인", "취소", "예(&Y)", "아니요(&N)"; '&' marks the key that presses it), UTF-8.
const char* BoxButtonLabel(BoxResult result);

}  // namespace pellora
