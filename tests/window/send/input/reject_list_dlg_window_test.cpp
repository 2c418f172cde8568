// The reject-list dialog on the display, with a scripted file chooser and recorded boxes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/rejects/reject_list_dlg.h"
#include "client/shell/shared_state.h"
#include "platform/profile.h"
#include "platform/ui_seams.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

// The fixture points the shared state's work folder at a scratch folder and wires the dialog's
// services to recorded boxes and a scripted file chooser. It also records each total passed to the
// title callback.
class RejectListDlgWindowTest : public ::testing::Test {
  protected:
    RejectListDlgWindowTest() {
        state.m_szWorkDir = folder.string();
        services.boxes = &boxes;
        services.chooser = &chooser;
        services.setRejectTitle = [this](int total) { titles.push_back(total); };
    }
    ~RejectListDlgWindowTest() override {
        // The error_code overload keeps a missing "msg" folder from throwing. Only the
        // failed-write test takes the owner's write right away.
        std::error_code ec;
        // The folder goes with the scratch folder once its parts can be removed again.
        std::filesystem::permissions(folder / "msg", std::filesystem::perms::owner_all, ec);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        scratch.Write(name, bytes);
    }
    std::string Slot(int slot) const {
        return Profile(Path("msg/KESTRIN.ini")).GetString("Reject", RejectSlotKey(slot), "<none>");
    }

    /// Runs the dialog as the main view does; steps run inside its modal loop.
    bool Run(const std::function<void(CRejectListDlg&)>& steps) {
        // The guard ends any modal reject dialog still open after the wait bound, so a stuck test
        // fails instead of hanging.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ADD_FAILURE() << "the dialog did not end";
            for (wxWindow* w : wxTopLevelWindows) {
                if (auto* d = dynamic_cast<CRejectListDlg*>(w); d && d->IsModal()) {
                    d->EndModal(wxID_ABORT);
                }
            }
        });
        guard.StartOnce(static_cast<int>(test::kWaitBound.count()));
        // RunRejectListDlg makes the dialog itself, so the steps are queued to run once its modal
        // loop is spinning. They find the dialog among the top-level windows, and the last match
        // found is used.
        wxTheApp->CallAfter([&] {
            CRejectListDlg* dlg = nullptr;
            for (wxWindow* w : wxTopLevelWindows) {
                if (auto* d = dynamic_cast<CRejectListDlg*>(w)) dlg = d;
            }
            // A failed ASSERT only returns from this lambda, and the guard then ends the dialog.
            ASSERT_NE(dlg, nullptr);
            EXPECT_TRUE(dlg->IsModal());
            steps(*dlg);
        });
        // In these tests the result is true after OK with a successful write, and false after
        // Cancel, the close box or a failed write followed by Cancel.
        return RunRejectListDlg(nullptr, state, services);
    }

    // The button event, with the button as its object, is processed right away, so its effects can
    // be checked as soon as Press returns, without the pointer.
    static void Press(CRejectListDlg& dlg, int id) {
        auto* button = dynamic_cast<wxButton*>(dlg.FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    static std::string Cell(CRejectListDlg& dlg, int row, int column) {
        return dlg.List()->GetItemText(row, column).utf8_string();
    }
    static void Select(CRejectListDlg& dlg, int row) {
        // Only this row's selected state is set, and other rows keep theirs.
        dlg.List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    test::TempFolder scratch{"pellora-rejectdlg"};
    // The path is read from scratch, so it must stay declared after scratch to be set from an
    // already built folder.
    std::filesystem::path folder = scratch.path();
    SharedState state;
    RecordingMessageBoxService boxes;
    test::ScriptedFileChooser chooser;
    RejectListDlgServices services;
    std::vector<int> titles;
};

TEST_F(RejectListDlgWindowTest, AddTwoRemoveOneTickAndApply) {
    // The files hold 3, 2 and 4 numbers, separated by spaces or line breaks. Only b.dat and c.txt
    // stay ticked, so the apply summary below adds 2 and 4 to make 6.
    Write("lists/a.txt", "01011112222 01033334444\r\n01055556666\r\n");
    Write("lists/b.dat", "0107\n0108");
    Write("lists/c.txt", "1 2 3 4");
    // Slot 1 is c.txt, unticked. Slot 2 has no path and gives no row, as the single row checked
    // below shows.
    Write("msg/KESTRIN.ini", "[Reject]\r\nReject_001=FALSE,c.txt," + Path("lists/c.txt") +
                                 "\r\nReject_002=TRUE,d.txt\r\n");
    state.m_bLogin = true;
    // The chooser answers in turn with a.txt, b.dat, a.txt again and then a cancel, one for each
    // Add press.
    for (const char* name : {"lists/a.txt", "lists/b.dat", "lists/a.txt"})
        chooser.Answer(Path(name));
    chooser.Cancel();

    const bool applied = Run([&](CRejectListDlg& d) {
        EXPECT_EQ(d.GetTitle().utf8_string(), "수신거부 목록");
        wxListCtrl* list = d.List();
        ASSERT_EQ(list->GetColumnCount(), 3);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(Cell(d, 0, 0), "");
        EXPECT_FALSE(list->IsItemChecked(0));
        EXPECT_EQ(Cell(d, 0, 1), "c.txt");

        // New rows go on top and come ticked with "적용". After adding a.txt and then b.dat, the
        // order is b.dat, a.txt, c.txt.
        Press(d, CRejectListDlg::IDC_ADD);
        Press(d, CRejectListDlg::IDC_ADD);
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(Cell(d, 0, 1), "b.dat");
        EXPECT_EQ(Cell(d, 0, 2), Path("lists/b.dat"));
        EXPECT_EQ(Cell(d, 0, 0), "적용");
        EXPECT_TRUE(list->IsItemChecked(0));
        EXPECT_EQ(Cell(d, 1, 1), "a.txt");
        EXPECT_TRUE(boxes.Boxes().empty());

        Press(d, CRejectListDlg::IDC_ADD);  // a.txt again
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "중복화일이 존재합니다!");
        EXPECT_EQ(boxes.Boxes()[0].caption, "알림");
        EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
        EXPECT_EQ(boxes.Boxes()[0].owner, "dialog");
        Press(d, CRejectListDlg::IDC_ADD);  // cancelled: nothing
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(boxes.Boxes().size(), 1u);

        Press(d, CRejectListDlg::IDC_DELETE);  // nothing selected
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].text, "삭제할 항목이 없습니다.");
        Select(d, 1);  // a.txt
        Press(d, CRejectListDlg::IDC_DELETE);
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(Cell(d, 1, 1), "c.txt");

        // Checking the item only queues its event. Processing pending events lets the handler set
        // "적용" and tick the table row before the checks.
        list->CheckItem(1, true);  // c.txt on
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(Cell(d, 1, 0), "적용");
        EXPECT_TRUE(d.Table().Rows()[1].ticked);
        // Clearing the boxes leaves the apply summary as the only box once OK is pressed.
        boxes.Clear();
        Press(d, wxID_OK);
    });

    EXPECT_TRUE(applied);
    // Four Add presses made four requests, the fourth being the cancelled one.
    EXPECT_EQ(chooser.asked.size(), 4u);
    EXPECT_EQ(chooser.asked[0].filter, "텍스트화일 (*.txt, *.dat) | *.txt;*.dat|");
    EXPECT_FALSE(chooser.asked[0].multiple);
    EXPECT_TRUE(chooser.asked.back().window.IsSet()) << "the file dialog is owned by the dialog";
    // The slots are written in list order, b.dat then c.txt. Slots 3 to 50 are written as "NONE,",
    // so the table always holds fifty keys.
    EXPECT_EQ(Slot(1), "TRUE,b.dat," + Path("lists/b.dat"));
    EXPECT_EQ(Slot(2), "TRUE,c.txt," + Path("lists/c.txt"));
    for (int slot = 3; slot <= 50; ++slot) EXPECT_EQ(Slot(slot), "NONE,") << slot;
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The summary counts 4 in c.txt and 2 in b.dat, 6 in all. Because m_bLogin is set, the title
    // callback also gets 6.
    EXPECT_EQ(boxes.Boxes()[0].text,
              "[c.txt] - [4] 개\n[b.dat] - [2] 개\n\n--------------------\n[Total] - [6] 개");
    EXPECT_EQ(boxes.Boxes()[0].caption, "수신거부 등록");
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::None);
    EXPECT_EQ(boxes.Boxes()[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(titles, std::vector<int>{6});
}

TEST_F(RejectListDlgWindowTest, MissingListIsReportedAndNoTitleWhileLoggedOut) {
    // A ticked row whose file is gone gives an error box naming its path. The summary then counts
    // it as 0, and with m_bLogin unset the title callback is not called.
    Write("msg/KESTRIN.ini", "[Reject]\r\nReject_001=TRUE,gone.txt," + Path("gone.txt") + "\r\n");
    const bool applied = Run([&](CRejectListDlg& d) {
        EXPECT_EQ(d.List()->GetItemCount(), 1);
        Press(d, wxID_OK);
    });
    EXPECT_TRUE(applied);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, Path("gone.txt") + "\n화일이 존재하지 않습니다.");
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(boxes.Boxes()[1].text,
              "[gone.txt] - [0] 개\n\n--------------------\n[Total] - [0] 개");
    EXPECT_TRUE(titles.empty());
}

TEST_F(RejectListDlgWindowTest, FailedWriteShowsTheBoxAndTheDialogStays) {
    Write("lists/a.txt", "1");
    std::filesystem::create_directories(folder / "msg");
    if (::geteuid() == 0) {
        // Permissions do not stop the superuser: a folder where the table belongs does.
        std::filesystem::create_directories(folder / "msg/KESTRIN.ini");
    } else {
        // Read and execute rights only, so the table cannot be created inside "msg" and writing it
        // fails.
        std::filesystem::permissions(folder / "msg", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    }
    state.m_bLogin = true;
    chooser.Answer(Path("lists/a.txt"));
    bool stayed = false;
    const bool applied = Run([&](CRejectListDlg& d) {
        Press(d, CRejectListDlg::IDC_ADD);
        Press(d, wxID_OK);
        // Checked right after OK: a failed write keeps the dialog open, modal and with its rows.
        stayed = d.IsModal() && d.IsShown();
        EXPECT_EQ(d.List()->GetItemCount(), 1) << "the rows are kept";
        Press(d, wxID_CANCEL);
    });
    EXPECT_FALSE(applied);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "수신거부 목록을 저장하지 못했습니다.");
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(boxes.Boxes()[0].owner, "dialog");
    EXPECT_TRUE(titles.empty());
}

TEST_F(RejectListDlgWindowTest, EnterAndEscDoNothingAndTheCloseBoxWritesNothing) {
    chooser.Answer(Path("x.txt"));
    Write("x.txt", "1");
    bool stayed = false;
    const bool applied = Run([&](CRejectListDlg& d) {
        EXPECT_EQ(d.List()->GetItemCount(), 0);
        Press(d, CRejectListDlg::IDC_ADD);
        // Synthetic char-hook events for Esc and Enter go straight to the dialog's handler and
        // must not end it.
        for (int key : {WXK_ESCAPE, WXK_RETURN}) {
            wxKeyEvent hook(wxEVT_CHAR_HOOK);
            hook.m_keyCode = key;
            hook.SetEventObject(&d);
            d.GetEventHandler()->ProcessEvent(hook);
        }
        // The real keys too, with the focus on the list and on the default button; the dialog
        // sees each of them before it handles them.
        std::vector<int> seen;
        // This dynamically bound handler runs before the dialog's own handling and skips, so each
        // key is noted and still handled as usual.
        d.Bind(wxEVT_CHAR_HOOK, [&seen](wxKeyEvent& event) {
            seen.push_back(event.GetKeyCode());
            event.Skip();
        });
        ASSERT_TRUE(test::WaitShown(&d));
        wxUIActionSimulator keys;
        keys.MouseMove(d.GetScreenRect().GetPosition() + wxPoint(5, 5));
        ASSERT_TRUE(test::Settle());
        // The keys are tried with the focus on the list and then on OK, the default button, where
        // Enter could otherwise press it.
        for (int id : {CRejectListDlg::IDC_LIST_FILES, int(wxID_OK)}) {
            SCOPED_TRACE(id);
            seen.clear();
            d.FindWindow(id)->SetFocus();
            ASSERT_TRUE(test::Settle());
            keys.Char(WXK_ESCAPE);
            keys.Char(WXK_RETURN);
            ASSERT_TRUE(test::PumpUntil("Esc and Enter seen by the dialog",
                                        [&] { return seen.size() >= 2; }));
            ASSERT_TRUE(test::Settle());
            EXPECT_EQ(seen, (std::vector<int>{WXK_ESCAPE, WXK_RETURN}));
        }
        stayed = d.IsModal() && d.IsShown();
        // The close box ends the dialog without applying. Even with a row added, no "msg" folder
        // is created.
        d.Close();
    });
    EXPECT_FALSE(applied);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "msg")) << "nothing written";
}

TEST_F(RejectListDlgWindowTest, FiftyRowsRefuseAnotherBeforeAskingForAFile) {
    std::string ini = "[Reject]\r\n";
    for (int slot = 1; slot <= 50; ++slot) {
        ini += RejectSlotKey(slot) + "=FALSE,f" + std::to_string(slot) + ".txt,/l/f" +
               std::to_string(slot) + ".txt\r\n";
    }
    // Fifty filled slots give fifty rows, which is the limit for Add.
    Write("msg/KESTRIN.ini", ini);
    chooser.Answer(Path("x.txt"));
    Run([&](CRejectListDlg& d) {
        EXPECT_EQ(d.List()->GetItemCount(), 50);
        EXPECT_EQ(Cell(d, 0, 1), "f1.txt");
        EXPECT_EQ(Cell(d, 49, 1), "f50.txt");
        // Add refuses before asking the chooser, so its prepared answer stays unused and the only
        // box is the limit message.
        Press(d, CRejectListDlg::IDC_ADD);
        EXPECT_EQ(d.List()->GetItemCount(), 50);
        Press(d, wxID_CANCEL);
    });
    EXPECT_TRUE(chooser.asked.empty());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "수신거부 목록은 50개까지 등록할 수 있습니다.");
}

}  // namespace
}  // namespace pellora
