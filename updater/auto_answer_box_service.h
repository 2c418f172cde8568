#pragma once
// Test seam: boxes answered at once with their default button, recorded in the UI trace.

#include "platform/message_box.h"

namespace pellora::updater {

/// Name of the environment variable that, set to "1", makes the updater answer its boxes
/// itself (process tests only; off by default).
inline constexpr const char* kBoxAutoAnswerVariable = "PELLORA_BOX_AUTOANSWER";

/// True when the environment asks for automatic answers.
bool BoxAutoAnswerRequested();

/// Shows nothing: writes the box to the UI trace and answers Ok (Yes for Yes/No boxes).
class AutoAnswerBoxService : public MessageBoxService {
  public:
    BoxResult Show(const BoxRequest& request) override;
};

}  // namespace pellora::updater
