#pragma once
// The view side of a send run that keeps what the run told it.

#include "client/sending/send_run.h"

namespace pellora::test {

/// Holds the run's list and kind and records its progress and balance refreshes; timers are the
/// derived host's.
class RecordingRunHost : public SendRunHost {
  public:
    SendList& SendItems() override { return list; }
    int MessageType() const override { return msgType; }
    int EstimatedBytes() const override { return estimate; }
    int ImageCount() const override { return imageCount; }
    void ClearImageCount() override { imageCount = 0; }
    void SetSendProgressRange(int max) override { progressMax = max; }
    void SetSendProgress(int position) override { progress = position; }
    void RefreshBalance() override { ++balanceRefreshes; }

    SendList list;
    int msgType = 0;
    int estimate = 0;
    int imageCount = 0;
    int progressMax = -1;
    int progress = -1;
    int balanceRefreshes = 0;
};

}  // namespace pellora::test
