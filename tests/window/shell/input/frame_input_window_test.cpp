// The main frame's toolbar under the real pointer: the status bar's prompt and the tool tip go
// while a command's window is up and the status bar is idle after it. These tests run alone,
// as the pointer is the display's.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <string>

#include "../frame_fixture.h"
#include "client/shell/command_table.h"
#include "client/shell/shell_tool_bar.h"
#include "client/widgets/image_tool_button.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

class FrameInputTest : public FrameFixture {
  protected:
    void MoveTo(wxWindow* window, const wxPoint& point) {
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(point));
        EXPECT_TRUE(Settle(IdleTime::Run));
    }
};

TEST_F(FrameInputTest, TheStatusBarIsIdleWhileAndAfterTheLoginDialogIsUp) {
    MakeFrame();
    frame->Raise();
    ASSERT_TRUE(PumpUntilIdle("the frame shown", [&] { return frame->IsShownOnScreen(); }));
    EXPECT_TRUE(Settle(IdleTime::Run));
    ImageToolButton* login = frame->ToolBar()->Button(cmd::kLogin);
    ASSERT_NE(login, nullptr);
    const wxPoint middle(login->GetClientSize().x / 2, login->GetClientSize().y / 2);
    MoveTo(login, middle + wxPoint(-3, 0));
    MoveTo(login, middle);
    ASSERT_TRUE(PumpUntilIdle("the status \"로그인합니다.\"",
                              [&] { return frame->StatusText() == "로그인합니다."; }))
        << "waited for the prompt; the status is " << frame->StatusText();

    // While the dialog is up: the status is idle and the button has no tool tip to show.
    std::string statusWhileUp;
    bool tipWhileUp = true;
    bool seen = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(w);
            if (seen || dialog == nullptr || !dialog->IsModal()) continue;
            seen = true;
            poll.Stop();
            statusWhileUp = frame->StatusText();
            tipWhileUp = login->GetToolTip() != nullptr;
            dialog->EndModal(wxID_CANCEL);
            return;
        }
    });
    poll.Start(100);
    wxUIActionSimulator sim;
    sim.MouseClick();
    ASSERT_TRUE(PumpUntilIdle("the login dialog", [&] { return seen; }));
    EXPECT_EQ(statusWhileUp, "준비");
    EXPECT_FALSE(tipWhileUp);

    // The pointer leaves for the view: idle; back on the button: its prompt and tool tip.
    MoveTo(mainViewWindow, wxPoint(200, 200));
    EXPECT_TRUE(PumpUntilIdle("the status \"준비\"", [&] { return frame->StatusText() == "준비"; }))
        << "the status is " << frame->StatusText();
    MoveTo(login, middle);
    MoveTo(login, middle + wxPoint(2, 1));
    EXPECT_TRUE(PumpUntilIdle("the status \"로그인합니다.\"",
                              [&] { return frame->StatusText() == "로그인합니다."; }))
        << "the status is " << frame->StatusText();
    EXPECT_EQ(login->GetToolTipText().utf8_string(), "로그인");
}

}  // namespace
}  // namespace pellora::test
