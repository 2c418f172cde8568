/*
 * Lets the send-list build and the send run read and set the main view's members, gauge, buttons
 * and timers. The three run timers are owned by the view under SendRun's ids, so their ticks reach
 * ViewSend::OnTimer and go back into the run. TimerFor maps an id to its timer.
 */
#include "client/view/view_send_link.h"

#include <wx/button.h>
#include <wx/gauge.h>

#include <algorithm>

#include "client/recipients/recipient_grid.h"
#include "client/view/pellora2_view.h"

namespace pellora {

ViewSendLink::ViewSendLink(CPellora2View& view)
    : m_view(view),
      m_endTimer(&view, SendRun::kEndTimer),
      m_checkTimer(&view, SendRun::kCheckReplyTimer),
      m_streamTimer(&view, SendRun::kStreamTimer) {}

// They are stopped here so that no tick of the run arrives after the link is gone.
ViewSendLink::~ViewSendLink() {
    m_endTimer.Stop();
    m_checkTimer.Stop();
    m_streamTimer.Stop();
}

SendList& ViewSendLink::SendItems() { return m_view.m_listSend; }

void ViewSendLink::ReadForm() { m_view.UpdateData(true); }

int ViewSendLink::MessageType() const { return m_view.m_nMsgType; }

int ViewSendLink::EstimatedBytes() const { return m_view.m_nEstimatedBytes; }

int ViewSendLink::ImageCount() const { return m_view.m_nImageCount; }

void ViewSendLink::ClearImageCount() { m_view.m_nImageCount = 0; }

void ViewSendLink::SetSendProgressRange(int max) { SetProgressRange(max); }

void ViewSendLink::SetSendProgress(int position) { SetProgress(position); }

wxTimer* ViewSendLink::TimerFor(int id) {
    if (id == SendRun::kEndTimer) return &m_endTimer;
    if (id == SendRun::kCheckReplyTimer) return &m_checkTimer;
    if (id == SendRun::kStreamTimer) return &m_streamTimer;
    return nullptr;
}

// The timer is one-shot and waits at least 1 ms, so a delay of 0 or less starts a 1 ms tick; an
// unknown id is ignored.
void ViewSendLink::StartTimer(int id, int milliseconds) {
    if (wxTimer* timer = TimerFor(id)) timer->StartOnce(std::max(milliseconds, 1));
}

void ViewSendLink::KillTimer(int id) {
    if (wxTimer* timer = TimerFor(id)) timer->Stop();
}

void ViewSendLink::RefreshBalance() { m_view.OnRefreshBalance(); }

void ViewSendLink::SetSendTo(const std::string& text) {
    m_view.m_strSendTo = text;
    // Pushes the new member value back into the controls.
    m_view.UpdateData(false);
}

// A range of 0 becomes 1.
void ViewSendLink::SetProgressRange(int max) { m_view.m_progressSend->SetRange(std::max(max, 1)); }

void ViewSendLink::SetProgress(int position) {
    wxGauge* gauge = m_view.m_progressSend;
    // The position is clamped to the range: 150 on a range of 100 shows 100, and -5 shows 0.
    gauge->SetValue(std::clamp(position, 0, gauge->GetRange()));
}

void ViewSendLink::EnableBuildButtons(bool enable) {
    m_view.m_btnPreview->Enable(enable);
    m_view.m_btnSend->Enable(enable);
}

void ViewSendLink::PreviewWritten() {
    m_view.m_grid->SyncLayout();
    m_view.m_grid->Refresh();
}

}  // namespace pellora
