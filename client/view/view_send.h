#pragma once
// The main view's send steps: the build behind 발송데이터 미리보기, the run behind 전송하기,
// their timers, and the send list's share of 행삭제 and of the reset.

#include <wx/timer.h>

#include <functional>
#include <memory>

#include "client/sending/send_build_input.h"

class wxBusyCursor;

namespace pellora {

class CPellora2View;
class SendListBuilder;
class SendRun;
class ViewSendLink;
class WxInputHold;
struct MainViewServices;

/// Builds the view's send list in steps, holding the window's input while it runs, and runs the
/// send; the timers of both fire on the view.
class ViewSend {
  public:
    /// The send of view, its connections made by services.sockets and timed by services.clock.
    ViewSend(CPellora2View& view, const MainViewServices& services);
    ~ViewSend();
    ViewSend(const ViewSend&) = delete;
    ViewSend& operator=(const ViewSend&) = delete;

    /// 발송데이터 미리보기.
    void OnPreviewSendData();
    /// 전송하기.
    void OnSend();
    /// The send run (the send connection lives in it).
    SendRun& Run() { return *m_sendRun; }
    /// Rows of a preview leave the grid: their messages leave the send list.
    void DropPreviewItems(int firstRow, int count);
    /// Every message of the send list leaves it (the preview that showed them is gone).
    void ClearSendList();

    /// Test seam: asked before every step of a build after its checks, the first step
    /// included; while it answers false the build waits with the window's input held and asks
    /// again at the next tick. An empty gate lets every step run.
    static void SetStepGate(std::function<bool()> gate);

  private:
    void OnTimer(wxTimerEvent& event);
    // The form's values as the send-list build reads them.
    SendBuildForm BuildForm();
    // The next step of a build that gives the event loop back between its steps, and its end.
    void ContinueBuild();
    void EndBuild();
    // Runs the next step of the build when the gate lets it; true when only Finish is left.
    bool StepBuild();

    CPellora2View& m_view;
    std::unique_ptr<ViewSendLink> m_sendLink;
    std::unique_ptr<SendListBuilder> m_sendBuilder;
    std::unique_ptr<SendRun> m_sendRun;
    std::unique_ptr<WxInputHold> m_buildHold;   // holds the window's input while a build runs
    std::unique_ptr<wxBusyCursor> m_buildBusy;  // the busy cursor while a build runs
    // The next step of a build comes by this timer, so that the toolkit's own events (paint,
    // timers, sockets) run between the steps.
    static constexpr int kBuildTimer = 39;
    wxTimer m_buildTimer;
};

}  // namespace pellora
