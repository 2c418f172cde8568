// The main frame on the display: window, commands, views, web windows, closing.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <filesystem>

#include "client/shell/about_dlg.h"
#include "client/shell/charge_money.h"
#include "client/shell/command_table.h"
#include "client/shell/frame_ids.h"
#include "client/shell/logo_picture.h"
#include "client/shell/notice_dlg.h"
#include "client/shell/shell_tool_bar.h"
#include "client/shell/user_info_dlg.h"
#include "client/shell/view_result.h"
#include "client/widgets/image_tool_button.h"
#include "frame_fixture.h"

namespace pellora {
namespace {

using test::FrameFixture;
using test::IdleTime;
using test::PumpUntilIdle;
using test::Settle;
using namespace std::chrono_literals;

// Command ids are mapped to menu ids through WxIdOf before the menu bar is asked.
bool MenuEnabled(CMainFrame* frame, int command) {
    return frame->GetMenuBar()->IsEnabled(WxIdOf(command));
}

// A command with no toolbar button counts as disabled.
bool ButtonEnabled(CMainFrame* frame, int command) {
    ImageToolButton* button = frame->ToolBar()->Button(command);
    return button != nullptr && button->IsEnabled();
}

using MainFrameTest = FrameFixture;

// Checks the frame's state right after creation, before any login.
TEST_F(MainFrameTest, CreatedWithItsTitleFixedSizeAndLoggedOut) {
    MakeFrame();
    EXPECT_EQ(frame->TitleText(), "퀼렛 [www.example.kr]");
    EXPECT_EQ(frame->GetTitle().utf8_string(), "퀼렛 [www.example.kr]");
    EXPECT_EQ(frame->GetSize(), wxSize(850, 750));
    // Without a resize border or maximise box the size is fixed; the SetSize below is undone by
    // the next idle time.
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxMINIMIZE_BOX));
    frame->SetSize(900, 800);
    ASSERT_TRUE(Settle(IdleTime::Run));
    EXPECT_EQ(frame->GetSize(), wxSize(850, 750));
    EXPECT_EQ(frame->m_szRecordTag, "0.0");
    EXPECT_FALSE(frame->m_bLogin);
    EXPECT_EQ(frame->ActiveFormId(), form::kMain);
    EXPECT_EQ(frame->StatusText(), "준비");
    // The status bar has four fields, and its text reads "준비" when nothing is pointed at.
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
}

TEST_F(MainFrameTest, MenuHasFivePopupsWithTheirEntries) {
    MakeFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    // Five popups holding 11 entries in all.
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    EXPECT_EQ(bar->GetMenuLabelText(0).utf8_string(), "로그인/아웃");
    EXPECT_EQ(bar->GetMenuLabelText(4).utf8_string(), "종료");
    int entries = 0;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        entries += bar->GetMenu(i)->GetMenuItemCount();
    EXPECT_EQ(entries, 11);
    // The address book label keeps its leading space.
    EXPECT_EQ(bar->FindItem(WxIdOf(cmd::kAddressBook))->GetItemLabelText().utf8_string(),
              " 주소록");
    EXPECT_EQ(bar->GetHelpString(WxIdOf(cmd::kLogin)).utf8_string(), "로그인합니다.");
    // No entry carries a keyboard shortcut (the framework's exit command included).
    for (const CommandInfo& info : kCommands) {
        SCOPED_TRACE(info.id);
        wxMenuItem* item = bar->FindItem(WxIdOf(info.id));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetAccel(), nullptr);
    }
}

// Enter and Esc as real keys: input/about_box_input_window_test.cpp.
TEST_F(MainFrameTest, AboutBoxShowsTheVersionAndClosesWithItsButton) {
    MakeFrame();
    // Built over the frame but not shown until ShowModal below.
    CAboutDlg about(frame);
    EXPECT_EQ(about.GetTitle().utf8_string(), "Pellora2 정보");
    bool textFound = false;
    for (wxWindow* child : about.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            // The version text is looked for among the dialog's direct children only.
            textFound |= text->GetLabel().utf8_string() == "Pellora2 버전 1.0";
        }
    }
    EXPECT_TRUE(textFound);
    auto* ok = static_cast<wxButton*>(about.FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel().utf8_string(), "확인");
    EXPECT_EQ(about.GetAffirmativeId(), wxID_OK);
    // Both the affirmative and the escape id are wxID_OK, so Enter and Esc each end the box with
    // wxID_OK.
    EXPECT_EQ(about.GetEscapeId(), wxID_OK);
    // The click is queued so it runs inside ShowModal's loop and ends it.
    about.CallAfter([&about] {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        about.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(about.ShowModal(), wxID_OK);
}

TEST_F(MainFrameTest, CommandsFollowTheLoginState) {
    MakeFrame();
    // Command states are updated at idle time, so idle runs before the first check.
    ASSERT_TRUE(Settle(IdleTime::Run));
    for (const CommandInfo& info : kCommands) {
        SCOPED_TRACE(info.id);
        // CommandEnabled(id, loggedIn) gives the table's rule; the menu entry and any toolbar
        // button must both follow it.
        const bool expected = CommandEnabled(info.id, false);
        EXPECT_EQ(MenuEnabled(frame, info.id), expected);
        if (frame->ToolBar()->Button(info.id)) {
            EXPECT_EQ(ButtonEnabled(frame, info.id), expected);
        }
    }
    EXPECT_TRUE(MenuEnabled(frame, cmd::kLogin));
    EXPECT_FALSE(ButtonEnabled(frame, cmd::kResults));
    frame->m_bLogin = true;
    ASSERT_TRUE(Settle(IdleTime::Run));  // the states follow at the next idle time
    for (const CommandInfo& info : kCommands) {
        SCOPED_TRACE(info.id);
        const bool expected = CommandEnabled(info.id, true);
        EXPECT_EQ(MenuEnabled(frame, info.id), expected);
        if (frame->ToolBar()->Button(info.id)) {
            EXPECT_EQ(ButtonEnabled(frame, info.id), expected);
        }
    }
    // Once logged in, the login button is disabled.
    EXPECT_FALSE(ButtonEnabled(frame, cmd::kLogin));
    // A disabled command does nothing, also when asked directly.
    frame->m_bLogin = false;
    // m_bLogin is cleared without an idle pass, so the menu still shows the logged-in state;
    // RunCommand must refuse on its own check.
    frame->RunCommand(cmd::kResults);
    EXPECT_EQ(frame->ActiveFormId(), form::kMain);
    EXPECT_TRUE(navigations.empty());
}

TEST_F(MainFrameTest, ToolbarButtonsShowPromptsAndRunCommands) {
    MakeFrame();
    ShellToolBar* bar = frame->ToolBar();
    ImageToolButton* notice = bar->Button(cmd::kNotice);
    ASSERT_NE(notice, nullptr);
    // The tool tip is the short name, while the status bar shows the longer prompt when the
    // pointer enters.
    EXPECT_EQ(notice->GetToolTipText().utf8_string(), "공지사항");
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    notice->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(frame->StatusText(), "공지사항을 출력합니다.");
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    notice->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(frame->StatusText(), "준비");
    // A click: press and release inside the button.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(5, 5));
    notice->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(5, 5));
    notice->GetEventHandler()->ProcessEvent(up);
    // The notice window opens after the click has been handled, so the test pumps until it exists.
    ASSERT_TRUE(
        PumpUntilIdle("the notice open", [this] { return frame->m_pNoticeDlg != nullptr; }));
    // The logo sits in the toolbar from x 595 to 843 and opens the home page.
    LogoPicture* logo = frame->m_pLogo;
    ASSERT_NE(logo, nullptr);
    // The logo keeps id 1001 and spans x 595 to 843, 248 pixels wide.
    EXPECT_EQ(logo->GetId(), 1001);
    EXPECT_EQ(logo->GetPosition().x, 595);
    EXPECT_EQ(logo->GetSize().x, 843 - 595);
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    // A right-button press on the logo opens the home page through the fixture's opener, which
    // records the address.
    logo->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.kr/"}));
}

TEST_F(MainFrameTest, WebViewsLoadOnEverySwitchButNotWhenAlreadyShown) {
    MakeFrame();
    frame->m_bLogin = true;
    frame->m_strId = "user1";
    const std::string results = "http://127.0.0.1/ClientStatMgrd.jsp?mode=init&cid=user1";
    ::setenv("PELLORA_SERVICE_HOST", "127.0.0.1", 1);
    ::setenv("PELLORA_WEB_PORT", "80", 1);
    // The results view loads with the logged-in ID as the cid parameter.
    frame->RunCommand(cmd::kResults);
    EXPECT_EQ(frame->ActiveFormId(), form::kResults);
    EXPECT_EQ(navigations, std::vector<std::string>{results});
    frame->RunCommand(cmd::kResults);  // shown already: nothing
    EXPECT_EQ(navigations.size(), 1u);
    // The send command shows the main view and hides the results view without destroying it.
    frame->RunCommand(cmd::kSendSms);
    EXPECT_EQ(frame->ActiveFormId(), form::kMain);
    EXPECT_TRUE(mainViewWindow->IsShown());
    wxWindow* resultsView = frame->ViewWindow(form::kResults);
    EXPECT_FALSE(resultsView->IsShown());
    EXPECT_EQ(resultsView->GetId(), form::kResults);  // hidden views carry their form id
    EXPECT_EQ(mainViewWindow->GetId(), WxIdOf(form::kFirstPane));  // the active one the pane id
    // Coming back to a hidden view loads it again.
    frame->RunCommand(cmd::kResults);
    EXPECT_EQ(navigations.size(), 2u);
    EXPECT_EQ(frame->ViewWindow(form::kResults), resultsView);  // created once
    // Charge and reserved each load once, bringing the count to four; each uses its own page and
    // mode.
    frame->RunCommand(cmd::kCharge);
    frame->RunCommand(cmd::kReserved);
    ASSERT_EQ(navigations.size(), 4u);
    EXPECT_EQ(navigations[2], "http://127.0.0.1/ClientStatMgr.jsp?mode=view_acc_client&cid=user1");
    EXPECT_EQ(navigations[3],
              "http://127.0.0.1/view_reservedata.jsp?mode=view_rsv_client&cid=user1");
    // The view fills the area between toolbar and status bar; its browser fills the view.
    wxWindow* reserved = frame->ViewWindow(form::kReserved);
    // The reserved view starts right below the toolbar, spans the client width and ends at the
    // bottom of the client area.
    EXPECT_EQ(reserved->GetPosition().y, frame->ToolBar()->GetSize().y);
    EXPECT_EQ(reserved->GetSize().x, frame->GetClientSize().x);
    EXPECT_EQ(reserved->GetPosition().y + reserved->GetSize().y, frame->GetClientSize().y);
    wxWindow* browser = reserved->FindWindow(kBrowserControlId);
    ASSERT_NE(browser, nullptr);
    // The browser inside, found by kBrowserControlId, fills the view's client area.
    EXPECT_EQ(browser->GetSize(), reserved->GetClientSize());
    ::unsetenv("PELLORA_SERVICE_HOST");
    ::unsetenv("PELLORA_WEB_PORT");
}

TEST_F(MainFrameTest, LogoutShowsTheMainViewClearsAndSetsTheLogoutTitle) {
    MakeFrame();
    frame->m_bLogin = true;
    // Logged in and on the charge view, so the logout has a view to leave.
    frame->RunCommand(cmd::kCharge);
    // Drops the calls from the switch, so only the logout's calls are compared.
    view.calls.clear();
    frame->RunCommand(cmd::kLogout);
    EXPECT_FALSE(frame->m_bLogin);
    EXPECT_EQ(frame->ActiveFormId(), form::kMain);
    EXPECT_EQ(view.calls, std::vector<std::string>{"ClearBalance"});
    // After logout the title has a space at each end, unlike the title at creation.
    EXPECT_EQ(frame->TitleText(), " 퀼렛 [www.example.kr] ");
}

TEST_F(MainFrameTest, NoticeWindowOpensOnceAndOnlyItsButtonClosesIt) {
    MakeFrame();
    frame->RunCommand(cmd::kNotice);  // also while logged out
    CNoticeDlg* notice = frame->m_pNoticeDlg;
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->GetTitle().utf8_string(), "공지사항");
    // Neither a close box nor a system menu.
    EXPECT_FALSE(notice->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(notice->HasFlag(wxSYSTEM_MENU));
    ASSERT_EQ(navigations.size(), 1u);
    EXPECT_NE(navigations[0].find("/ClientNoticeReader.jsp?mode=init&kind=smsadmin"),
              std::string::npos);
    // A second run reuses the open window and does not reload it.
    frame->RunCommand(cmd::kNotice);
    EXPECT_EQ(frame->m_pNoticeDlg, notice);
    EXPECT_EQ(navigations.size(), 1u);  // not loaded again
    // Enter and Esc reach the window through the char hook and must not close it.
    for (int key : {WXK_RETURN, WXK_ESCAPE}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        notice->GetEventHandler()->ProcessEvent(press);
    }
    ASSERT_TRUE(Settle(IdleTime::Run));
    ASSERT_EQ(frame->m_pNoticeDlg, notice);
    EXPECT_TRUE(notice->IsShown());
    // A vetoable close request is refused: the window stays and the frame keeps its pointer.
    wxCloseEvent closeBox(wxEVT_CLOSE_WINDOW);
    closeBox.SetCanVeto(true);
    notice->GetEventHandler()->ProcessEvent(closeBox);
    EXPECT_EQ(frame->m_pNoticeDlg, notice);
    auto* close = static_cast<wxButton*>(notice->FindWindow(WebPageDialog::kCloseButtonId));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel().utf8_string(), "닫기");
    // The close button closes the window, and the frame's pointer is cleared at once.
    wxCommandEvent click(wxEVT_BUTTON, WebPageDialog::kCloseButtonId);
    click.SetEventObject(close);
    close->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(frame->m_pNoticeDlg, nullptr);
    // Lets the closed window's destruction finish before a new one is opened.
    ASSERT_TRUE(Settle(IdleTime::Run));
    frame->RunCommand(cmd::kNotice);  // a new window loads again
    EXPECT_NE(frame->m_pNoticeDlg, nullptr);
    EXPECT_EQ(navigations.size(), 2u);
}

TEST_F(MainFrameTest, MemberInformationNeedsALoginAndCarriesTheId) {
    MakeFrame();
    // Logged out, the command opens nothing.
    frame->RunCommand(cmd::kUserInfo);
    EXPECT_EQ(frame->m_pUserInfoDlg, nullptr);
    frame->m_bLogin = true;
    frame->m_strId = "a b";
    frame->RunCommand(cmd::kUserInfo);
    ASSERT_NE(frame->m_pUserInfoDlg, nullptr);
    EXPECT_EQ(frame->m_pUserInfoDlg->GetTitle().utf8_string(), "회원정보수정");
    ASSERT_EQ(navigations.size(), 1u);
    // The ID is percent-encoded: the space in "a b" becomes %20.
    EXPECT_NE(navigations[0].find("/ClientUserinit.jsp?mode=init&cid=a%20b"), std::string::npos);
    // It stays open across a logout.
    frame->RunCommand(cmd::kLogout);
    EXPECT_NE(frame->m_pUserInfoDlg, nullptr);
}

TEST_F(MainFrameTest, AddressBookHandsItsNumbersToTheMainView) {
    MakeFrame();
    frame->m_bLogin = true;
    frame->RunCommand(cmd::kResults);
    frame->RunCommand(cmd::kAddressBook);  // nothing chosen: nothing changes
    EXPECT_EQ(addressBookRuns, 1);
    EXPECT_EQ(frame->ActiveFormId(), form::kResults);
    EXPECT_TRUE(view.calls.empty());
    // The literal is split because a hex escape takes every hex digit after it; written as one
    // piece, the 0 after \x04 would join the escape.
    addressBookResult =
        "kim\x04"
        "01012345678\x02";
    frame->RunCommand(cmd::kAddressBook);
    EXPECT_EQ(frame->ActiveFormId(), form::kMain);
    EXPECT_EQ(view.calls, std::vector<std::string>{"ImportAddressBookData:" + addressBookResult});
    // The last result is also kept in m_strNumbers.
    EXPECT_EQ(frame->m_strNumbers, addressBookResult);  // the frame does not empty it
}

TEST_F(MainFrameTest, RejectCountAfterLoginJoinsTheTitle) {
    // a.txt holds three numbers: two on the first line, separated by a space, and one on the
    // second.
    WriteFile("a.txt", "01011112222 01033334444\r\n01055556666");
    // Reject_001 names a.txt, Reject_002 names b.txt, which is never written, and Reject_003 is
    // NONE.
    WriteFile("msg/KESTRIN.ini", "[Reject]\r\nReject_001=TRUE,a.txt," +
                                     (folder / "a.txt").string() + "\r\nReject_002=TRUE,b.txt," +
                                     (folder / "b.txt").string() + "\r\nReject_003=NONE,\r\n");
    WriteFile("update.ini", "[PROGRAM]\r\nVERSION=1.0.6\r\n");
    MakeFrame();
    EXPECT_EQ(frame->m_szVersion, "1.0.6");
    // The work folder is the current folder, and Env.cfg sits directly in it.
    EXPECT_EQ(frame->m_szWorkDir, std::filesystem::current_path().string());
    EXPECT_EQ(frame->m_szEnvPath, frame->m_szWorkDir + "/Env.cfg");
    frame->m_strId = "user1";
    frame->m_bLogin = true;
    // A stale count; OnLoginSucceeded must replace it, not add to it.
    frame->m_nRejectCount = 99;
    frame->OnLoginSucceeded();
    // Three numbers from a.txt; the missing b.txt adds none and raises the error box below, and
    // the NONE entry adds none either.
    EXPECT_EQ(frame->m_nRejectCount, 3);
    EXPECT_EQ(frame->TitleText(),
              " 퀼렛 [www.example.kr] - 아이디 : [user1] Ver - 1.0.6 ::수신거부 데이터 [3] 개");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              (folder / "b.txt").string() + "\n수신거부 화일이 존재하지 않습니다. 확인바랍니다.");
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    // After login the balance is refreshed and the callback list reloaded, and the notice window
    // opens.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"OnRefreshBalance", "RefreshCallbackList"}));
    EXPECT_NE(frame->m_pNoticeDlg, nullptr);
}

TEST_F(MainFrameTest, StartEmptiesImgtemp) {
    // One file directly in imgtemp and one in a subfolder.
    WriteFile("imgtemp/left.jpg", "x");
    WriteFile("imgtemp/keep/inner.jpg", "y");
    MakeFrame();
    EXPECT_FALSE(std::filesystem::exists(folder / "imgtemp/left.jpg"));
    // Only files directly in imgtemp are removed; subfolders and their contents stay.
    EXPECT_TRUE(std::filesystem::exists(folder / "imgtemp/keep/inner.jpg"));
}

TEST_F(MainFrameTest, EditorsDockAtTheRightEdgeLmsFirst) {
    MakeFrame();
    auto* lms = new wxFrame(nullptr, wxID_ANY, "lms", wxPoint(0, 0), wxSize(200, 300));
    auto* mms = new wxFrame(nullptr, wxID_ANY, "mms", wxPoint(0, 0), wxSize(200, 300));
    frame->m_pMMSEditDlg = mms;
    // With both editors set, the LMS editor takes the dock.
    frame->m_pLMSEditDlg = lms;
    wxMoveEvent moved(wxPoint(10, 20));
    // A move of the frame repositions the docked editor.
    frame->GetEventHandler()->ProcessEvent(moved);
    const wxRect outer = frame->GetRect();
    // The LMS editor moves to the frame's right edge at its top, and the MMS editor stays put.
    EXPECT_EQ(lms->GetPosition(), wxPoint(outer.GetX() + outer.GetWidth(), outer.GetY()));
    EXPECT_EQ(mms->GetPosition(), wxPoint(0, 0));
    // Docking moves the editor but does not resize it.
    EXPECT_EQ(lms->GetSize(), wxSize(200, 300));
    frame->m_pLMSEditDlg = nullptr;
    // With the LMS editor gone, the MMS editor takes the dock.
    frame->GetEventHandler()->ProcessEvent(moved);
    EXPECT_EQ(mms->GetPosition(), wxPoint(outer.GetX() + outer.GetWidth(), outer.GetY()));
    // The pointers are cleared before the windows are destroyed, so the frame holds none to
    // destroyed windows.
    frame->m_pMMSEditDlg = nullptr;
    lms->Destroy();
    mms->Destroy();
}

TEST_F(MainFrameTest, RestoreRepaintsTheComposePaneLaterOnlyWhileTheMmsEditorIsOpen) {
    MakeFrame();
    wxFrame mmsStandIn(nullptr, wxID_ANY, "mms");
    frame->m_pMMSEditDlg = &mmsStandIn;
    // false marks a restore, not an iconize.
    wxIconizeEvent restored(frame->GetId(), false);
    frame->GetEventHandler()->ProcessEvent(restored);
    // The repaint is deferred: nothing reaches the view while the event is handled.
    EXPECT_TRUE(view.calls.empty());  // not at once
    EXPECT_TRUE(frame->RestorePending());
    ASSERT_TRUE(
        PumpUntilIdle("the repaint after the restore", [this] { return !view.calls.empty(); }));
    EXPECT_EQ(view.calls, std::vector<std::string>{"RepaintCompose"});
    view.calls.clear();
    // A second restore, then the editor closes before the delay ends, so no repaint may follow.
    frame->GetEventHandler()->ProcessEvent(restored);
    frame->m_pMMSEditDlg = nullptr;  // closed in the meantime
    ASSERT_TRUE(
        PumpUntilIdle("the restore delay over", [this] { return !frame->RestorePending(); }));
    // Extra idle time, so a late repaint would have shown up.
    ASSERT_TRUE(Settle(IdleTime::Run));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(MainFrameTest, CloseAsksAndNoKeepsEverything) {
    // Written before MakeFrame, which empties imgtemp, and again after, so a file is there at
    // close time.
    WriteFile("imgtemp/pic.jpg", "x");
    MakeFrame();
    WriteFile("imgtemp/pic.jpg", "x");
    frame->m_bLogin = true;
    // The recording box service answers the next question with No.
    boxes.Answer(BoxResult::No);
    // Close returns false when the close is vetoed; the login and imgtemp stay as they were.
    EXPECT_FALSE(frame->Close());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "종료하시겠습니까?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "알림");
    EXPECT_EQ(boxes.Boxes()[0].buttons, BoxButtons::YesNo);
    // A yes/no question shown with the error icon.
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_TRUE(frame->m_bLogin);
    EXPECT_TRUE(std::filesystem::exists(folder / "imgtemp/pic.jpg"));

    boxes.Answer(BoxResult::Yes);
    // Yes this time, through the exit command, which asks the same question.
    frame->RunCommand(cmd::kAppExit);  // the exit command asks the same way
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    // The fixture's frame pointer becomes null once the frame is gone.
    EXPECT_TRUE(PumpUntilIdle("the frame gone", [this] { return frame == nullptr; }));
    // Closing clears the balance, then closes the editors, and imgtemp is emptied.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"ClearBalance", "CloseEditors"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "imgtemp/pic.jpg"));
}

}  // namespace
}  // namespace pellora
