// The main view under real keyboard and pointer input: the frame's editing keys in the SMS
// text, the reservation date's form, the window trace of a palette and of the file chooser,
// and the file chooser's start folder. These tests run alone, as the pointer and the keyboard
// focus are the display's.

#include <gtest/gtest.h>
#include <json/json.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/compose/special_char_factory.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "client/view/reserve_date_picker.h"
#include "platform/chosen_folder.h"
#include "platform/wx/wx_file_chooser.h"
#include "platform/wx/wx_owner_window.h"
#include "platform/wx/wx_window_trace.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/wx/real_seams.h"

namespace pellora::test {
namespace {

/// Notes the file dialog being shown (the toolkit lists it among no top-level windows).
class FileDialogSpy : public wxEventFilter {
  public:
    // Registering here and removing in the destructor ties the filter to the fixture's lifetime,
    // so every event in the process passes FilterEvent only while a test runs.
    FileDialogSpy() { wxEvtHandler::AddFilter(this); }
    ~FileDialogSpy() override { wxEvtHandler::RemoveFilter(this); }
    // Only wxEVT_SHOW events whose object is a wxFileDialog are kept, and the last one shown wins;
    // Event_Skip lets every event, kept or not, go on to its normal handlers.
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_SHOW) {
            if (auto* d = dynamic_cast<wxFileDialog*>(event.GetEventObject())) dialog = d;
        }
        return Event_Skip;
    }
    // Points at the last file dialog shown; Choose sets it back to nullptr after each run so the
    // next poll waits for a new dialog and does not act on one already closed.
    wxFileDialog* dialog = nullptr;
};

/// A real main view with the real SMS palette, in an 850 x 750 frame on the display.
class ViewInputTest : public ::testing::Test {
  protected:
    // The frame at (20, 20) puts the view on the display for the simulated pointer, and Raise
    // brings it to the front so clicks and keys reach it rather than another window.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(20, 20), wxSize(850, 750));
        MainViewServices services;
        services.specialChars = MakeSmsSpecialCharFactory();
        // Only specialChars is filled by hand; WithRealSeams supplies the rest, and the view works
        // against the fixture's state and recording box service.
        view = new CPellora2View(frame, state, boxes, WithRealSeams(services));
        frame->Show();
        frame->Layout();
        frame->Raise();
        // ASSERT ends SetUp before any input is sent to a view that never appeared on screen.
        ASSERT_TRUE(PumpUntilIdle("the view shown", [&] { return view->IsShownOnScreen(); }));
        EXPECT_TRUE(Settle(IdleTime::Run));
    }
    // The trace hook, its environment variable and the remembered chooser folder are cleared
    // before the frame goes, so no trace file or start folder carries into the next test; settling
    // afterwards lets the frame's destruction run.
    void TearDown() override {
        RemoveWindowTrace();
        ::unsetenv("PELLORA_UI_TRACE");
        chosen_folder::Forget();
        frame->Destroy();
        EXPECT_TRUE(Settle(IdleTime::Run));
    }

    // Finds a child of the view by id; the result is nullptr when the id is missing or the window
    // is not a T, which the tests check before use.
    template <typename T>
    T* Control(int id) {
        return dynamic_cast<T*>(view->FindWindow(id));
    }
    // The point is in the window's client coordinates and is turned into screen coordinates for
    // the real pointer; settling between move and click lets the window see the pointer arrive
    // before the button goes down.
    void ClickAt(wxWindow* window, const wxPoint& point) {
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(point));
        EXPECT_TRUE(Settle(IdleTime::Run));
        sim.MouseClick();
        EXPECT_TRUE(Settle(IdleTime::Run));
    }
    void ClickMiddle(wxWindow* window) {
        const wxSize size = window->GetClientSize();
        ClickAt(window, wxPoint(size.x / 2, size.y / 2));
    }
    /// Sends one key with modifiers to the focused window and lets it be handled.
    void Key(int key, int modifiers) {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        EXPECT_TRUE(Settle(IdleTime::Run));
    }
    /// The trace file's lines parsed.
    std::vector<Json::Value> Trace() const {
        std::vector<Json::Value> out;
        // A missing trace file reads as no lines, so the result is then empty.
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            Json::Value value;
            Json::Reader().parse(line, value);
            out.push_back(value);
        }
        return out;
    }
    // Lines without a "window" member are skipped, leaving the traced window names in file order.
    std::vector<std::string> TracedWindows() const {
        std::vector<std::string> out;
        for (const Json::Value& v : Trace())
            if (v.isMember("window")) out.push_back(v["window"].asString());
        return out;
    }
    /// Runs the toolkit's open-file dialog through the file chooser; steps run once the
    /// dialog is shown, with the dialog.
    std::optional<std::string> Choose(const std::function<void(wxFileDialog&)>& steps) {
        // ran keeps steps to a single call, even if the timer fires again before Stop takes hold.
        bool ran = false;
        wxTimer poll;
        // ChooseOpen below blocks in the dialog's modal loop, so the work is done from a 100 ms
        // timer firing inside that loop; it acts only once the spy has seen a dialog that is on
        // screen.
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxFileDialog* dialog = shown.dialog;
            if (ran || dialog == nullptr || !dialog->IsShownOnScreen()) return;
            ran = true;
            poll.Stop();
            EXPECT_TRUE(Settle(IdleTime::Run));  // the chooser settles its folder
            steps(*dialog);
        });
        poll.Start(100);
        // If the dialog is still open after kWaitBound, it is cancelled, so a test whose steps
        // never close it returns with no value instead of hanging in the modal call.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (shown.dialog != nullptr) shown.dialog->EndModal(wxID_CANCEL);
        });
        guard.StartOnce(static_cast<int>(test::kWaitBound.count()));
        // Both timers are locals declared before this call so they live through the whole modal
        // run.
        WxFileChooser chooser;
        std::optional<std::string> chosen =
            chooser.ChooseOpen("열기", "텍스트화일 (*.txt) |*.txt||", WxOwnerWindow::Of(frame));
        EXPECT_TRUE(ran) << "the file dialog was never seen on screen";
        shown.dialog = nullptr;
        return chosen;
    }

    RecordingMessageBoxService boxes;
    SharedState state;
    wxFrame* frame = nullptr;
    CPellora2View* view = nullptr;
    FileDialogSpy shown;
    TempFolder dir;
    // dir is declared above, so it is built first and File can place the trace inside it.
    std::string tracePath = dir.File("trace.jsonl");
};

TEST_F(ViewInputTest, TheFramesEditingKeysDoNothingInTheSmsTextButPasteAndCopy) {
    auto* edit = Control<wxTextCtrl>(view_id::kMessage);
    ASSERT_NE(edit, nullptr);
    // The click gives the SMS text the keyboard focus, which the simulated keys need.
    ClickMiddle(edit);
    wxUIActionSimulator sim;
    sim.Text("abc");
    // Typed characters arrive through the event loop, so the value is polled rather than read at
    // once.
    ASSERT_TRUE(PumpUntilIdle("the typed text", [&] { return edit->GetValue() == "abc"; }));

    struct Case {
        const char* name;
        int key;
        int modifiers;
    };
    // With all the text selected, any of these keys would remove or change it if the edit acted on
    // it, so the value staying "abc" shows each key does nothing here.
    const Case cases[] = {{"Ctrl+X", 'X', wxMOD_CONTROL},
                          {"Shift+Delete", WXK_DELETE, wxMOD_SHIFT},
                          {"Ctrl+Z", 'Z', wxMOD_CONTROL},
                          {"Alt+Backspace", WXK_BACK, wxMOD_ALT},
                          {"Shift+Insert", WXK_INSERT, wxMOD_SHIFT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // (-1, -1) selects the whole text; it is set again each pass so every key meets the same
        // selection.
        edit->SetSelection(-1, -1);
        Key(c.key, c.modifiers);
        EXPECT_EQ(edit->GetValue(), "abc");
    }
    // Ctrl+C and Ctrl+V still copy and paste here.
    edit->SetSelection(-1, -1);
    // Copies the selected "abc"; moving the caret to the end makes the paste append instead of
    // replacing the selection, giving "abcabc".
    Key('C', wxMOD_CONTROL);
    edit->SetInsertionPointEnd();
    Key('V', wxMOD_CONTROL);
    // The paste goes through the clipboard and may land after the key's own settle, so the value
    // is polled.
    EXPECT_TRUE(PumpUntilIdle("the pasted text after the typed one",
                              [&] { return edit->GetValue() == "abcabc"; }))
        << "waited for the paste; the text is " << edit->GetValue().utf8_string();
}

TEST_F(ViewInputTest, TheReservationDateShowsYearMonthDayAndItsCalendarDropsDown) {
    auto* picker = Control<ReserveDatePicker>(view_id::kReserveDate);
    ASSERT_NE(picker, nullptr);
    // 16 bytes hold "YYYY-MM-DD" and its terminating NUL; the local date matches what the picker
    // shows for today.
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
    EXPECT_EQ(picker->GetValue().utf8_string(), today);
    // The picker starts disabled and is enabled only through the reservation control clicked next.
    EXPECT_FALSE(picker->IsEnabled());

    ClickMiddle(Control<wxWindow>(view_id::kReserved));
    ASSERT_TRUE(PumpUntilIdle("예약 enabled", [&] { return picker->IsEnabled(); }));
    const wxSize size = picker->GetSize();
    // The x is the width less half the button width, the middle of the drop-down button at the
    // right edge; a 150-pixel picker with a 20-pixel button is clicked at x = 140.
    ClickAt(picker, wxPoint(size.x - picker->GetButtonSize().x / 2, size.y / 2));
    ASSERT_TRUE(PumpUntilIdle("the calendar shown", [&] { return picker->IsPopupShown(); }));
    // The date is set through the picker rather than by clicks in the calendar, then the popup is
    // closed so the value is committed.
    picker->ChooseDate(wxDateTime(24, wxDateTime::Dec, 2030));
    picker->Dismiss();
    EXPECT_EQ(picker->GetValue().utf8_string(), "2030-12-24");
    // The view's own reservation date follows the picker's value.
    EXPECT_EQ(wxDateTime(view->m_dateReserve).Format("%Y-%m-%d").utf8_string(), "2030-12-24");
}

TEST_F(ViewInputTest, ThePaletteAndTheFileChooserAreTracedAndTheChooserStartsInTheLastFolder) {
    ::setenv("PELLORA_UI_TRACE", tracePath.c_str(), 1);
    // The trace is installed only after the variable names tracePath; TearDown removes both.
    InstallWindowTrace();

    ClickMiddle(Control<wxWindow>(view_id::kSpecialChar));
    // Exactly one trace line is awaited, the palette window opened by the click.
    ASSERT_TRUE(
        PumpUntilIdle("the palette's trace line", [&] { return TracedWindows().size() == 1; }));
    EXPECT_EQ(TracedWindows(), std::vector<std::string>{"특수문자 입력창"});

    // The first chooser starts in the current folder; a file chosen by typing its path.
    const std::string current = wxGetCwd().utf8_string();
    // The file sits in a subfolder so the second chooser's start folder can be told apart from the
    // first's.
    dir.Write("numbers/list.txt", "01012345678\n");
    const std::string file = dir.File("numbers/list.txt");
    std::string firstFolder;
    const std::optional<std::string> chosen = Choose([&](wxFileDialog& dialog) {
        firstFolder = dialog.GetDirectory().utf8_string();
        wxUIActionSimulator sim;
        sim.Text(file.c_str());
        // Settling lets the typed path land in the dialog before Return opens it.
        EXPECT_TRUE(Settle(IdleTime::Run));
        sim.Char(WXK_RETURN);
    });
    EXPECT_EQ(firstFolder, current);
    EXPECT_EQ(chosen, file);

    // The next chooser starts where that file was; Esc cancels it.
    std::string secondFolder;
    const std::optional<std::string> cancelled = Choose([&](wxFileDialog& dialog) {
        secondFolder = dialog.GetDirectory().utf8_string();
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
    });
    // The start folder is the folder of the file chosen last, not the folder the first dialog
    // opened in.
    EXPECT_EQ(secondFolder, dir.File("numbers"));
    EXPECT_FALSE(cancelled.has_value());
    // The palette's line comes first, then one line per dialog opened by Choose, both carrying the
    // dialog's title.
    EXPECT_EQ(TracedWindows(), (std::vector<std::string>{"특수문자 입력창", "열기", "열기"}));
}

}  // namespace
}  // namespace pellora::test
