// The About box closed with the real Enter and Esc keys.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "client/shell/about_dlg.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

TEST(AboutBoxInput, EnterAndEscCloseIt) {
    wxFrame owner(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(850, 750));
    owner.Show();
    ASSERT_TRUE(test::WaitShown(&owner));
    for (int key : {WXK_RETURN, WXK_ESCAPE}) {
        SCOPED_TRACE(key == WXK_RETURN ? "Enter" : "Esc");
        CAboutDlg about(&owner);
        bool pressed = false;
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ADD_FAILURE() << "the key did not close the box";
            about.EndModal(wxID_ABORT);
        });
        about.CallAfter([&] {
            ASSERT_TRUE(test::WaitShown(&about));
            wxUIActionSimulator input;
            // The keys go where the pointer is on a display without a window manager; a
            // corner of the box holds no control.
            input.MouseMove(about.GetScreenRect().GetPosition() + wxPoint(3, 3));
            ASSERT_TRUE(test::Settle());
            input.Char(key);
            pressed = true;
            guard.StartOnce(static_cast<int>(test::kWaitBound.count()));
        });
        EXPECT_EQ(about.ShowModal(), wxID_OK);
        EXPECT_TRUE(pressed);
    }
}

}  // namespace
}  // namespace pellora
