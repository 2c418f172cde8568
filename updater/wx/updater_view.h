#pragma once
// CPelloraUpdaterView: the form that runs the update and shows its progress.

#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/wx/wx_owner_window.h"
#include "updater/update_sequence.h"
#include "updater/update_ui.h"
#include "updater/updater_services.h"

namespace pellora::updater {

/// Control ids of form 101.
inline constexpr int kIdProgress = 1000;
inline constexpr int kIdStatus = 1001;
/// Size of form 101 in dialog units, and the fixed scale it is laid out with (pixels per unit).
inline constexpr int kFormWidthDlu = 277;
inline constexpr int kFormHeightDlu = 43;
inline constexpr double kDluScaleX = 1.75;
inline constexpr double kDluScaleY = 1.75;

/// The form: program icon, status line (static 1001), progress bar (control 1000). It runs the
/// update sequence and is its window side.
class CPelloraUpdaterView : public wxPanel, public UpdateUi {
  public:
    /// The form inside parent; onQuit ends the program.
    CPelloraUpdaterView(wxWindow* parent, UpdaterServices& services, std::function<void()> onQuit);
    ~CPelloraUpdaterView() override;

    /// First status text and timer 2.
    void OnInitialUpdate();
    /// The frame is asked to close.
    void OnCloseRequest() { m_sequence.OnCloseRequest(); }

    /// The form's size in pixels.
    static wxSize FormSize();

    /// The run (for tests).
    const UpdateSequence& Sequence() const { return m_sequence; }
    /// The status line and progress bar (for tests).
    wxStaticText* StatusControl() const { return m_status; }
    wxGauge* ProgressControl() const { return m_ctlProgress; }

    // UpdateUi
    void SetStatus(const std::string& text) override;
    void ResetProgress(int maximum) override;
    void PostProgress(std::uint64_t received) override;
    void ArmTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    void RunInBackground(std::function<void()> work, std::function<void()> done) override;
    OwnerWindow BoxOwner() override { return WxOwnerWindow::Of(this); }
    void StartClient() override;
    void Quit() override;

    /// Moves the progress bar to received, clamped to its range; with a range of 0 (no size
    /// announced) the bar pulses while bytes arrive.
    void SetProgress(std::uint64_t received);

  private:
    void OnTimerEvent(wxTimerEvent& event);

    UpdaterServices& m_services;
    std::function<void()> m_onQuit;
    UpdateSequence m_sequence;
    wxStaticText* m_status = nullptr;
    wxGauge* m_ctlProgress = nullptr;
    std::array<std::unique_ptr<wxTimer>, 5> m_timers;
    std::thread m_worker;
    std::atomic<std::uint64_t> m_latestProgress{0};
    std::atomic<bool> m_progressPosted{false};
    bool m_quitting = false;
};

}  // namespace pellora::updater
