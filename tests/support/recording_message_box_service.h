#pragma once
// A message-box service for tests: records every box and answers from a script.

#include <deque>
#include <vector>

#include "platform/message_box.h"

namespace pellora {

/// Records boxes instead of showing them; answers with the scripted results in order, then
/// with the default button (Ok, or Yes for Yes/No boxes).
class RecordingMessageBoxService : public MessageBoxService {
  public:
    BoxResult Show(const BoxRequest& request) override;

    /// Queues the answer of a later box.
    void Answer(BoxResult result) { answers_.push_back(result); }
    /// Every box shown so far.
    const std::vector<BoxRequest>& Boxes() const { return boxes_; }
    /// Forgets the boxes shown so far.
    void Clear() { boxes_.clear(); }

  private:
    std::deque<BoxResult> answers_;
    std::vector<BoxRequest> boxes_;
};

}  // namespace pellora
