#include "updater/wx/updater_view.h"

#include <wx/statbmp.h>

#include <algorithm>

#include "updater/wx/program_icon.h"

namespace pellora::updater {

namespace {

wxPoint Dlu(int x, int y) {
    return wxPoint(static_cast<int>(x * kDluScaleX + 0.5), static_cast<int>(y * kDluScaleY + 0.5));
}

wxSize DluSize(int w, int h) {
    return wxSize(static_cast<int>(w * kDluScaleX + 0.5), static_cast<int>(h * kDluScaleY + 0.5));
}

}  // namespace

wxSize CPelloraUpdaterView::FormSize() { return DluSize(kFormWidthDlu, kFormHeightDlu); }

CPelloraUpdaterView::CPelloraUpdaterView(wxWindow* parent, UpdaterServices& services,
                                         std::function<void()> onQuit)
    : wxPanel(parent, wxID_ANY),
      services_(services),
      onQuit_(std::move(onQuit)),
      sequence_(*this, services.transport, services.boxes, services.verifier, services.clock) {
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

    for (int id = 1; id <= 4; ++id) timers_[id] = std::make_unique<wxTimer>(this, id);
    Bind(wxEVT_TIMER, &CPelloraUpdaterView::OnTimerEvent, this);
}

CPelloraUpdaterView::~CPelloraUpdaterView() {
    for (auto& timer : timers_) {
        if (timer) timer->Stop();
    }
    if (worker_.joinable()) worker_.join();
}

void CPelloraUpdaterView::OnInitialUpdate() { sequence_.OnInitialUpdate(); }

void CPelloraUpdaterView::OnTimerEvent(wxTimerEvent& event) {
    const int id = event.GetId();
    if (id >= 1 && id <= 4) timers_[id]->Stop();
    sequence_.OnTimer(id);
}

void CPelloraUpdaterView::SetStatus(const std::string& text) {
    m_status->SetLabelText(wxString::FromUTF8(text));
    m_status->Refresh();
    m_status->Update();
}

void CPelloraUpdaterView::ResetProgress(int maximum) {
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
    m_ctlProgress->SetValue(static_cast<int>(std::min(received, range)));
}

void CPelloraUpdaterView::PostProgress(std::uint64_t received) {
    latestProgress_ = received;
    // At most one update waits in the queue; it shows the newest total.
    if (progressPosted_.exchange(true)) return;
    CallAfter([this] {
        progressPosted_ = false;
        SetProgress(latestProgress_.load());
    });
}

void CPelloraUpdaterView::ArmTimer(int id, int milliseconds) {
    if (id >= 1 && id <= 4) timers_[id]->StartOnce(milliseconds);
}

void CPelloraUpdaterView::KillTimer(int id) {
    if (id >= 1 && id <= 4) timers_[id]->Stop();
}

void CPelloraUpdaterView::RunInBackground(std::function<void()> work, std::function<void()> done) {
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        CallAfter([this, done = std::move(done)] {
            if (worker_.joinable()) worker_.join();
            done();
        });
    });
}

void CPelloraUpdaterView::StartClient() {
    if (services_.startClient) services_.startClient();
}

void CPelloraUpdaterView::Quit() {
    if (quitting_) return;
    quitting_ = true;
    if (onQuit_) onQuit_();
}

}  // namespace pellora::updater
