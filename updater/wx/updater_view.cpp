/*
 * Lays out the updater form in pixels from dialog units at a fixed scale and serves as the
 * UpdateUi of the UpdateSequence it owns. Status text and progress go to the two controls. Timer
 * ids 1–4 become one-shot wxTimers whose events are handed back to the sequence. Background work
 * runs on a single worker thread, and its completion is posted back to the UI thread.
 */
#include "updater/wx/updater_view.h"

#include <wx/statbmp.h>

#include <algorithm>

#include "platform/wx/readable_labels.h"
#include "updater/wx/program_icon.h"

namespace pellora::updater {

namespace {

wxPoint Dlu(int x, int y) {
    // Rounds to the nearest pixel: 7 units give 12.25, so 12; 235 units give 411.25, so 411.
    return wxPoint(static_cast<int>(x * kDluScaleX + 0.5), static_cast<int>(y * kDluScaleY + 0.5));
}

wxSize DluSize(int w, int h) {
    return wxSize(static_cast<int>(w * kDluScaleX + 0.5), static_cast<int>(h * kDluScaleY + 0.5));
}

}  // namespace

// 277 x 43 units become 485 x 75 pixels.
wxSize CPelloraUpdaterView::FormSize() { return DluSize(kFormWidthDlu, kFormHeightDlu); }

CPelloraUpdaterView::CPelloraUpdaterView(wxWindow* parent, UpdaterServices& services,
                                         std::function<void()> onQuit)
    : wxPanel(parent, wxID_ANY),
      m_services(services),
      m_onQuit(std::move(onQuit)),
      m_sequence(*this, services.transport, services.boxes, services.verifier, services.clock, ".",
                 services.hooks) {
    const wxColour white(255, 255, 255);
    const wxColour red(255, 0, 0);
    SetBackgroundColour(white);

    auto* icon =
        new wxStaticBitmap(this, wxID_ANY, ProgramIconBitmap(), Dlu(7, 7), DluSize(20, 20));
    icon->SetBackgroundColour(white);

    m_status = new wxStaticText(this, kIdStatus, wxString(), Dlu(35, 8), DluSize(235, 10),
                                wxALIGN_LEFT | wxST_NO_AUTORESIZE);
    m_status->SetForegroundColour(red);
    m_status->SetBackgroundColour(white);

    m_ctlProgress = new wxGauge(this, kIdProgress, 0, Dlu(35, 22), DluSize(235, 11),
                                wxGA_HORIZONTAL | wxGA_SMOOTH | wxBORDER_SIMPLE);
    m_ctlProgress->SetBackgroundColour(white);
    UseReadableLabels(*this);

    // Slot 0 stays empty so a timer id indexes the array directly; each timer uses its id as event
    // id, so one handler can tell them apart.
    for (int id = 1; id <= 4; ++id) m_timers[id] = std::make_unique<wxTimer>(this, id);
    Bind(wxEVT_TIMER, &CPelloraUpdaterView::OnTimerEvent, this);
}

// Stops the timers and waits for the worker, so neither fires into a destroyed view; the join
// blocks until running work finishes.
CPelloraUpdaterView::~CPelloraUpdaterView() {
    for (auto& timer : m_timers) {
        if (timer) timer->Stop();
    }
    if (m_worker.joinable()) m_worker.join();
}

void CPelloraUpdaterView::OnInitialUpdate() { m_sequence.OnInitialUpdate(); }

void CPelloraUpdaterView::OnTimerEvent(wxTimerEvent& event) {
    const int id = event.GetId();
    // Stopping before dispatch keeps each timer one-shot; the sequence must re-arm it to get
    // another tick.
    if (id >= 1 && id <= 4) m_timers[id]->Stop();
    m_sequence.OnTimer(id);
}

void CPelloraUpdaterView::SetStatus(const std::string& text) {
    m_status->SetLabelText(wxString::FromUTF8(text));
    m_status->Refresh();
    m_status->Update();
}

void CPelloraUpdaterView::ResetProgress(int maximum) {
    // A negative maximum becomes 0, which puts SetProgress into pulse mode.
    m_ctlProgress->SetRange(std::max(maximum, 0));
    m_ctlProgress->SetValue(0);
}

void CPelloraUpdaterView::SetProgress(std::uint64_t received) {
    const auto range = static_cast<std::uint64_t>(std::max(m_ctlProgress->GetRange(), 0));
    // Without an announced size the bar shows that bytes arrive, not how many are left.
    if (range == 0) {
        if (received > 0) m_ctlProgress->Pulse();
        return;
    }
    // Overruns stay at full: with a range of 1000, receiving 1500 shows 1000, and the result
    // always fits in an int.
    m_ctlProgress->SetValue(static_cast<int>(std::min(received, range)));
}

void CPelloraUpdaterView::PostProgress(std::uint64_t received) {
    // May run on the worker thread; the total is stored first so the queued call always reads the
    // newest value.
    m_latestProgress = received;
    // At most one update waits in the queue; it shows the newest total.
    if (m_progressPosted.exchange(true)) return;
    CallAfter([this] {
        m_progressPosted = false;
        SetProgress(m_latestProgress.load());
    });
}

void CPelloraUpdaterView::ArmTimer(int id, int milliseconds) {
    if (id >= 1 && id <= 4) m_timers[id]->StartOnce(milliseconds);
}

void CPelloraUpdaterView::KillTimer(int id) {
    if (id >= 1 && id <= 4) m_timers[id]->Stop();
}

void CPelloraUpdaterView::RunInBackground(std::function<void()> work, std::function<void()> done) {
    // A thread that is still joinable must be joined before it is assigned over.
    if (m_worker.joinable()) m_worker.join();
    m_worker = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        // done runs on the UI thread; joining there reaps the finishing worker before done may
        // start another.
        CallAfter([this, done = std::move(done)] {
            if (m_worker.joinable()) m_worker.join();
            done();
        });
    });
}

void CPelloraUpdaterView::StartClient() {
    if (m_services.startClient) m_services.startClient();
}

void CPelloraUpdaterView::Quit() {
    // Makes Quit idempotent, so onQuit, which destroys the frame, runs once.
    if (m_quitting) return;
    m_quitting = true;
    if (m_onQuit) m_onQuit();
}

}  // namespace pellora::updater
