// Logging in through the real frame against the simulator.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <memory>

#include "client/shell/command_table.h"
#include "client/shell/frame_ids.h"
#include "client/shell/login_dlg.h"
#include "client/shell/login_socket.h"
#include "client/shell/notice_dlg.h"
#include "frame_fixture.h"
#include "platform/settings.h"
#include "tests/support/sim_process.h"

namespace pellora {
namespace {

using namespace std::chrono_literals;
using test::IdleTime;
using test::PumpUntilIdle;
using test::Settle;

// Returns the first open login dialog among the top-level windows, or null when none is open.
CLoginDlg* FindLoginDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dlg = dynamic_cast<CLoginDlg*>(window)) return dlg;
    }
    return nullptr;
}

// The simulator starts after the frame fixture's setup and is reset after its teardown, so the
// frame is destroyed while the simulator still runs.
class FrameLoginTest : public test::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        sim = std::make_unique<test::SimProcess>();
        sim->applyEnvironment();
    }
    void TearDown() override {
        FrameFixture::TearDown();
        sim.reset();
    }

    /// Chooses 로그인 and fills the login dialog with id and password.
    void Login(const std::string& id, const std::string& password) {
        // The queued code runs inside the modal loop that RunCommand starts for the dialog; filled
        // shows it ran before RunCommand returned.
        bool filled = false;
        frame->CallAfter([&] {
            CLoginDlg* dlg = FindLoginDialog();
            // An ASSERT failure here returns from the lambda only.
            ASSERT_NE(dlg, nullptr) << "no login dialog";
            static_cast<wxTextCtrl*>(dlg->FindWindow(CLoginDlg::IDC_ID))->ChangeValue(id);
            static_cast<wxTextCtrl*>(dlg->FindWindow(CLoginDlg::IDC_PASSWD))->ChangeValue(password);
            auto* ok = static_cast<wxButton*>(dlg->FindWindow(wxID_OK));
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(ok);
            // The click is sent through the OK button's handler, so the dialog's own OK handling
            // runs as for a user's click.
            ok->GetEventHandler()->ProcessEvent(click);
            filled = true;
        });
        frame->RunCommand(cmd::kLogin);
        EXPECT_TRUE(filled);
    }

    /// Logs in with the seeded account and waits for the work after the login.
    void LoginAccepted() {
        Login("testuser", "testpass");
        // Waits for both the login flag and the notice window, which open at different times.
        ASSERT_TRUE(PumpUntilIdle("the login accepted and the notice open",
                                  [this] { return frame->m_bLogin && frame->m_pNoticeDlg; }));
    }

    std::unique_ptr<test::SimProcess> sim;
};

TEST_F(FrameLoginTest, AcceptedLoginEnablesCommandsCountsRejectsAndOpensTheNotice) {
    MakeFrame();
    LoginAccepted();
    EXPECT_EQ(frame->m_pLoginWaitDlg, nullptr);
    EXPECT_NE(frame->m_pSocket, nullptr);
    EXPECT_EQ(frame->m_strId, "testuser");
    EXPECT_EQ(frame->TitleText(), " 퀼렛 [" + settings::HomeHost() +
                                      "] - 아이디 : [testuser] Ver -  ::수신거부 데이터 [0] 개");
    EXPECT_TRUE(boxes.Boxes().empty());
    // After the login the frame asks the view for the balance, then the callback list.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"OnRefreshBalance", "RefreshCallbackList"}));
    ASSERT_EQ(navigations.size(), 1u);
    EXPECT_NE(navigations[0].find("/ClientNoticeReader.jsp?mode=init&kind=smsadmin"),
              std::string::npos);
    ASSERT_TRUE(Settle(IdleTime::Run));  // the command states follow at idle time
    for (const CommandInfo& info : kCommands) {
        SCOPED_TRACE(info.id);
        // Every command is enabled except login.
        EXPECT_EQ(frame->GetMenuBar()->IsEnabled(WxIdOf(info.id)), info.id != cmd::kLogin);
    }
    const auto requests = sim->logEntries("login", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["id"].asString(), "testuser");
    EXPECT_EQ(requests[0]["result"].asInt(), 0);
}

TEST_F(FrameLoginTest, LogoutClosesTheConnectionWithoutSending) {
    MakeFrame();
    LoginAccepted();
    const auto requests = sim->logEntries("login", "request");
    ASSERT_EQ(requests.size(), 1u);
    // conn identifies the login connection, so only its own close entry counts.
    const Json::Value conn = requests[0]["conn"];
    frame->RunCommand(cmd::kLogout);
    EXPECT_EQ(frame->m_pSocket, nullptr);
    EXPECT_FALSE(frame->m_bLogin);
    const auto closed = [&] {
        for (const Json::Value& e : sim->logEntries("login", "close")) {
            if (e["conn"] == conn) return true;
        }
        return false;
    };
    ASSERT_TRUE(PumpUntilIdle("the login connection closed", closed));
    // The simulator logs no bytes sent after the login request.
    EXPECT_TRUE(sim->logEntries("login", "unexpected").empty()) << "bytes after the request";
    EXPECT_EQ(sim->logEntries("login", "request").size(), 1u);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(frame->TitleText(), " 퀼렛 [" + settings::HomeHost() + "] ");
    // The notice window stays open.
    EXPECT_NE(frame->m_pNoticeDlg, nullptr);
}

/// Makes the frame's sockets, or none while refusing.
class RefusingSockets : public AsyncSocketFactory {
  public:
    explicit RefusingSockets(AsyncSocketFactory& real) : m_real(real) {}
    // Counts every attempt; while refusing it returns null without asking the real factory.
    std::unique_ptr<AsyncSocket> Create(AsyncSocketHandler& handler) override {
        ++calls;
        return refusing ? nullptr : m_real.Create(handler);
    }
    bool refusing = true;
    int calls = 0;

  private:
    AsyncSocketFactory& m_real;
};

// A login whose socket cannot be made: the frame's box, no connection, the login-in-progress
// window gone, still logged out; the next login connects.
TEST_F(FrameLoginTest, ALoginSocketThatCannotBeMadeIsReportedAndTheNextLoginWorks) {
    RefusingSockets refusing(sockets);
    // Set before MakeFrame, which is where the services pick their factory.
    socketFactory = &refusing;
    MakeFrame();
    const std::string title = frame->TitleText();
    Login("testuser", "testpass");
    ASSERT_TRUE(Settle(IdleTime::Run));
    // One socket was asked for, and none reached the simulator's login port.
    EXPECT_EQ(refusing.calls, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const BoxRequest& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, "네트워크 연결실패! 재시도 바랍니다.");
    EXPECT_EQ(box.caption, login_text::kCaption);
    EXPECT_EQ(box.icon, BoxIcon::Error);
    EXPECT_EQ(box.owner, "frame");
    EXPECT_EQ(frame->m_pSocket, nullptr);
    EXPECT_EQ(frame->m_pLoginWaitDlg, nullptr);
    EXPECT_FALSE(frame->m_bLogin);
    EXPECT_EQ(frame->TitleText(), title);
    EXPECT_TRUE(sim->logEntries("login", "open").empty());

    // The next login goes through the real factory, making a second call.
    refusing.refusing = false;
    boxes.Clear();
    LoginAccepted();
    EXPECT_EQ(refusing.calls, 2);
}

TEST_F(FrameLoginTest, CancelledLoginConnectsNothing) {
    MakeFrame();
    // Queued so it runs inside the dialog's modal loop and ends it as cancelled.
    frame->CallAfter([] {
        CLoginDlg* dlg = FindLoginDialog();
        ASSERT_NE(dlg, nullptr);
        dlg->EndModal(wxID_CANCEL);
    });
    frame->RunCommand(cmd::kLogin);
    ASSERT_TRUE(Settle(IdleTime::Run));
    EXPECT_EQ(frame->m_pSocket, nullptr);
    EXPECT_EQ(frame->m_pLoginWaitDlg, nullptr);
    EXPECT_TRUE(sim->logEntries("login", "open").empty());
}

TEST_F(FrameLoginTest, RealBrowserLoadsTheNoticeAndResultsPagesFromTheServer) {
    // No recording browser, so the frame's own browser requests the pages from the simulator;
    // loading can be slow, hence the 90 s waits.
    MakeFrame(/*realBrowser=*/true);
    LoginAccepted();
    const auto requested = [&](const std::string& target) {
        for (const Json::Value& e : sim->logEntries("http", "request")) {
            if (e["target"].asString() == target) return true;
        }
        return false;
    };
    EXPECT_TRUE(PumpUntilIdle(
        "the notice page at the server",
        [&] { return requested("/ClientNoticeReader.jsp?mode=init&kind=smsadmin"); }, 90s));
    frame->RunCommand(cmd::kResults);
    EXPECT_TRUE(PumpUntilIdle(
        "the results page at the server",
        [&] { return requested("/ClientStatMgrd.jsp?mode=init&cid=testuser"); }, 90s));
    // A picture of the whole window, for looking at the layout by eye.
    if (const char* shot = std::getenv("PELLORA_SCREENSHOT")) {
        // The notice window is closed so it does not cover the frame in the picture.
        if (frame->m_pNoticeDlg) frame->m_pNoticeDlg->CloseWindow();
        ASSERT_TRUE(Settle(IdleTime::Run));
        wxScreenDC screen;
        const wxSize size = wxGetDisplaySize();
        wxBitmap bitmap(size);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
        // The bitmap is deselected from the memory DC before it is saved.
        memory.SelectObject(wxNullBitmap);
        bitmap.SaveFile(shot, wxBITMAP_TYPE_PNG);
    }
}

}  // namespace
}  // namespace pellora
