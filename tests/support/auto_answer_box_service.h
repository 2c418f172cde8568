#pragma once
// A message-box service for programs run by the tests: boxes answered at once, recorded in the
// UI trace.

#include "platform/message_box.h"

namespace pellora::test {

/// Shows nothing: writes the box to the UI trace and answers Ok (Yes for Yes/No boxes).
class AutoAnswerBoxService : public MessageBoxService {
  public:
    BoxResult Show(const BoxRequest& request) override;
};

}  // namespace pellora::test
