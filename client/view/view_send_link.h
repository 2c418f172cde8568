#pragma once
// The main view as the send-list build and the send run drive it: its members, its progress
// bar, its buttons and its timers.

#include <wx/timer.h>

#include "client/sending/send_build_input.h"
#include "client/sending/send_run.h"

namespace pellora {

class CPellora2View;

/// Connects the build and the run to the view's controls and members; the view's timers fire
/// back into the view, which hands them to the run.
class ViewSendLink : public SendRunHost, public SendBuildControls {
  public:
    explicit ViewSendLink(CPellora2View& view);
    ~ViewSendLink() override;
    ViewSendLink(const ViewSendLink&) = delete;
    ViewSendLink& operator=(const ViewSendLink&) = delete;

    // SendRunHost
    SendList& SendItems() override;
    void ReadForm() override;
    int MessageType() const override;
    int EstimatedBytes() const override;
    int ImageCount() const override;
    void ClearImageCount() override;
    void SetSendProgressRange(int max) override;
    void SetSendProgress(int position) override;
    void StartTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    void RefreshBalance() override;

    // SendBuildControls
    void SetSendTo(const std::string& text) override;
    void SetProgressRange(int max) override;
    void SetProgress(int position) override;
    void EnableBuildButtons(bool enable) override;
    void PreviewWritten() override;

  private:
    wxTimer* TimerFor(int id);

    CPellora2View& m_view;
    wxTimer m_endTimer;
    wxTimer m_checkTimer;
    wxTimer m_streamTimer;
};

}  // namespace pellora
