// The login dialog and the login-in-progress window on the display.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "client/shell/login_dlg.h"
#include "client/shell/login_settings.h"
#include "client/shell/login_wait_dlg.h"
#include "tests/support/ready_pipe_writer.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

using test::ReadAll;
using test::WriteAll;

// Gives each test its own temporary folder, points XDG_CONFIG_HOME into it and puts Env.cfg there,
// so the dialog's remembered values come only from what a test writes.
class LoginDlgWindowTest : public ::testing::Test {
  protected:
    LoginDlgWindowTest() {
        std::filesystem::create_directories(folder.File("config"));
        ::setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
        // Env.cfg does not exist until a test writes it or the dialog saves it; tests check that
        // it is absent to prove nothing was written.
        state.m_szEnvPath = folder.File("Env.cfg");
    }

    // Runs the dialog modally; steps run inside its loop, one after another.
    int Run(CLoginDlg& dlg, const std::function<void(CLoginDlg&)>& steps) {
        // If the steps never end the dialog, this timer fires after kWaitBound, records a failure
        // and ends the dialog with wxID_ABORT, so ShowModal returns instead of hanging the run.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ADD_FAILURE() << "the dialog did not end";
            dlg.EndModal(wxID_ABORT);
        });
        guard.StartOnce(static_cast<int>(test::kWaitBound.count()));
        // CallAfter queues the steps to run from inside ShowModal's event loop, when the dialog is
        // shown and EndModal has a loop to end.
        dlg.CallAfter([&] { steps(dlg); });
        return dlg.ShowModal();
    }
    // FindWindow searches the dialog and its descendants by id; the static_cast assumes the id
    // names a text control.
    static wxTextCtrl* Edit(CLoginDlg& dlg, int id) {
        return static_cast<wxTextCtrl*>(dlg.FindWindow(id));
    }
    static wxCheckBox* Check(CLoginDlg& dlg, int id) {
        return static_cast<wxCheckBox*>(dlg.FindWindow(id));
    }
    // Sends wxEVT_BUTTON straight to the button's handler, so the dialog's response, any message
    // box or EndModal included, has happened by the time Press returns; a failed ASSERT leaves
    // only Press, not the test.
    static void Press(CLoginDlg& dlg, int id) {
        auto* button = static_cast<wxButton*>(dlg.FindWindow(id));
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    test::TempFolder folder;
    SharedState state;
    // Records each message box request instead of showing one, so refusals can be checked without
    // a user.
    RecordingMessageBoxService boxes;
};

TEST_F(LoginDlgWindowTest, OverlongIdIsRefusedAndTheDialogStays) {
    state.m_strId = "before";
    CLoginDlg dlg(nullptr, state, boxes);
    bool stayed = false;
    const int rc = Run(dlg, [&](CLoginDlg& d) {
        // One byte over the 16-byte limit that the refusal message names.
        Edit(d, CLoginDlg::IDC_ID)->SetValue("abcdefghijklmnopq");  // 17 bytes
        Edit(d, CLoginDlg::IDC_PASSWD)->SetValue("pw");
        Check(d, CLoginDlg::IDC_SAVE_ID)->SetValue(true);
        Press(d, wxID_OK);
        // Read before Cancel is pressed, so it shows what the OK handler left behind: the dialog
        // still modal and shown after the refusal.
        stayed = d.IsModal() && d.IsShown();
        EXPECT_EQ(Edit(d, CLoginDlg::IDC_ID)->GetValue(), "abcdefghijklmnopq");
        Press(d, wxID_CANCEL);
    });
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "아이디와 비번은 16바이트 이내로 입력해주세요!");
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(boxes.Boxes()[0].caption, "알림");
    EXPECT_EQ(boxes.Boxes()[0].owner, "dialog");
    // Refused input is neither saved to Env.cfg nor copied into the shared state, although the
    // save-ID box is checked.
    EXPECT_FALSE(std::filesystem::exists(state.m_szEnvPath)) << "nothing written";
    EXPECT_EQ(state.m_strId, "before");
}

TEST_F(LoginDlgWindowTest, EmptyPasswordIsRefused) {
    CLoginDlg dlg(nullptr, state, boxes);
    Run(dlg, [&](CLoginDlg& d) {
        // An ID with the password left empty.
        Edit(d, CLoginDlg::IDC_ID)->SetValue("user1");
        Press(d, wxID_OK);
        Press(d, wxID_CANCEL);
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "아이디와 비번을 입력해주세요!");
}

TEST_F(LoginDlgWindowTest, RememberedValuesAreShownAndOkStoresTheTypedOnes) {
    // The settings are written before the dialog is built, so the fields checked below show what
    // the dialog read back at start.
    ASSERT_TRUE(LoginSettings(state.m_szEnvPath).Save("user1", true, "secret", true));
    CLoginDlg dlg(nullptr, state, boxes);
    const int rc = Run(dlg, [&](CLoginDlg& d) {
        EXPECT_EQ(Edit(d, CLoginDlg::IDC_ID)->GetValue(), "user1");
        EXPECT_EQ(Edit(d, CLoginDlg::IDC_PASSWD)->GetValue(), "secret");
        EXPECT_TRUE(Check(d, CLoginDlg::IDC_SAVE_ID)->GetValue());
        EXPECT_TRUE(Check(d, CLoginDlg::IDC_SAVE_PASSWD)->GetValue());
        Edit(d, CLoginDlg::IDC_ID)->SetValue(wxString::FromUTF8("홍길동"));
        // With the save-password box cleared, the file below gets PASSWD=0000 and PASSCHECK=N,
        // while the shared state still receives the typed password "secret".
        Check(d, CLoginDlg::IDC_SAVE_PASSWD)->SetValue(false);
        Press(d, wxID_OK);
    });
    EXPECT_EQ(rc, wxID_OK);
    // The Korean ID, typed as UTF-8, reaches the shared state and Env.cfg as CP949 bytes.
    EXPECT_EQ(state.m_strId, "\xC8\xAB\xB1\xE6\xB5\xBF");  // CP949
    EXPECT_EQ(state.m_strPasswd, "secret");
    const std::string env = ReadAll(state.m_szEnvPath);
    EXPECT_NE(env.find("ID=\xC8\xAB\xB1\xE6\xB5\xBF\r\nIDCHECK=Y\r\nPASSWD=0000\r\nPASSCHECK=N"),
              std::string::npos)
        << env;
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LoginDlgWindowTest, APipeForEnvCfgOpensWithTheDefaultsAndTheLoginGoesOn) {
    int rc = 0;
    {
        // A dialog that waited on the pipe would show the writer's ID, "x".
        const test::ReadyPipeWriter pipe(state.m_szEnvPath, "[LOGIN]\r\nID=x\r\nIDCHECK=Y\r\n");
        // Made() reports whether the pipe could be created at the Env.cfg path; without it the
        // pipe case would not be exercised.
        ASSERT_TRUE(pipe.Made());
        CLoginDlg dlg(nullptr, state, boxes);
        rc = Run(dlg, [&](CLoginDlg& d) {
            // Empty fields and cleared boxes show that the dialog opened with its defaults instead
            // of blocking on the pipe to read it.
            EXPECT_EQ(Edit(d, CLoginDlg::IDC_ID)->GetValue(), "");
            EXPECT_EQ(Edit(d, CLoginDlg::IDC_PASSWD)->GetValue(), "");
            EXPECT_FALSE(Check(d, CLoginDlg::IDC_SAVE_ID)->GetValue());
            EXPECT_FALSE(Check(d, CLoginDlg::IDC_SAVE_PASSWD)->GetValue());
            Edit(d, CLoginDlg::IDC_ID)->SetValue("user1");
            Edit(d, CLoginDlg::IDC_PASSWD)->SetValue("pw");
            Check(d, CLoginDlg::IDC_SAVE_ID)->SetValue(true);
            Press(d, wxID_OK);
        });
    }
    // The login goes on with the typed values; the failed write is not reported.
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_EQ(state.m_strId, "user1");
    EXPECT_EQ(state.m_strPasswd, "pw");
    EXPECT_TRUE(boxes.Boxes().empty());
    // The path is still a pipe afterwards, so saving did not replace it with a regular file.
    EXPECT_TRUE(test::IsPipe(state.m_szEnvPath));
}

TEST_F(LoginDlgWindowTest, CancelLeavesEnvCfgByteIdentical) {
    const std::string before =
        "[LOGIN]\r\nID=user1\r\nIDCHECK=Y\r\nPASSWD=legacy\r\nPASSCHECK=Y\r\n";
    WriteAll(state.m_szEnvPath, before);
    state.m_strId = "kept";
    CLoginDlg dlg(nullptr, state, boxes);
    const int rc = Run(dlg, [&](CLoginDlg& d) {
        // The stored password is read back as it stands in the file.
        EXPECT_EQ(Edit(d, CLoginDlg::IDC_PASSWD)->GetValue(), "legacy");
        Check(d, CLoginDlg::IDC_SAVE_ID)->SetValue(false);
        Check(d, CLoginDlg::IDC_SAVE_PASSWD)->SetValue(false);
        // Cancel after clearing both boxes: neither the cleared boxes nor any state are written
        // back.
        Press(d, wxID_CANCEL);
    });
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_EQ(ReadAll(state.m_szEnvPath), before);
    EXPECT_EQ(state.m_strId, "kept");
}

TEST(LoginWaitDlgWindowTest, ShownCentredAndDestroyedOnce) {
    wxFrame owner(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(850, 750));
    owner.Show();
    int hookCalls = 0;
    // The hook counts its calls; destroying the window twice must call it exactly once.
    auto* wait = new CLoginWaitDlg([&] { ++hookCalls; });
    ASSERT_TRUE(wait->Create(&owner));
    wait->Show();
    EXPECT_EQ(wait->GetTitle(), wxString::FromUTF8("로그인 시도중....."));
    // No close box, so the user cannot dismiss the wait window while the login runs.
    EXPECT_FALSE(wait->HasFlag(wxCLOSE_BOX));
    const wxRect o = owner.GetScreenRect();
    const wxRect w = wait->GetScreenRect();
    // The window is centred on its owner within a 40-pixel tolerance on each axis.
    EXPECT_NEAR(w.x + w.width / 2, o.x + o.width / 2, 40);
    EXPECT_NEAR(w.y + w.height / 2, o.y + o.height / 2, 40);
    wait->DestroyWindow();
    // The second call must not run the hook again.
    wait->DestroyWindow();
    EXPECT_EQ(hookCalls, 1);
    // Lets the pending destruction finish before the owner frame goes out of scope.
    EXPECT_TRUE(test::Settle(test::IdleTime::Run));
}

}  // namespace
}  // namespace pellora
