#pragma once
// Message-box service backed by toolkit dialogs.

#include "platform/message_box.h"

namespace pellora {

/// Shows each box as a dialog and writes it to the UI trace: modal on its owner window when the
/// request names one, else a free box that leaves every other window usable.
class WxMessageBoxService : public MessageBoxService {
  public:
    BoxResult Show(const BoxRequest& request) override;
};

}  // namespace pellora
