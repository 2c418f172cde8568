/*
 * Tests WxMessageBoxService by showing real BoxDialogs and answering them from timer callbacks,
 * because Show returns only once its box is answered. Poller drives this: every 10 ms it runs a
 * step that finds the box by caption with FindBox, inspects it and clicks a button with Click.
 * After about 10 s it fails the test and force-closes the open boxes so nothing hangs. The fixture
 * sets PELLORA_UI_TRACE to a temporary file before service_ is constructed, and TraceLines reads
 * that file back one line per shown box. The tests cover free and owned boxes, nested free boxes,
 * dismissal, labels, button order and the default button.
 */
#include "platform/wx/wx_message_box_service.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/wx/box_dialog.h"
#include "platform/wx/wx_owner_window.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/toolkit_widgets.h"

namespace pellora {
namespace {

using test::ScopedEnv;
using test::TempFolder;

/// The shown box dialog with the caption (UTF-8), or nullptr.
BoxDialog* FindBox(const std::string& caption) {
    // Hidden boxes and boxes already scheduled for destruction are skipped, so a box that was just
    // answered is not found again. Titles are compared as wxString built from UTF-8 so Korean
    // captions match.
    for (wxWindow* w : wxTopLevelWindows) {
        auto* box = dynamic_cast<BoxDialog*>(w);
        if (box != nullptr && box->IsShown() && !wxTheApp->IsScheduledForDestruction(box) &&
            box->GetTitle() == wxString::FromUTF8(caption.c_str())) {
            return box;
        }
    }
    return nullptr;
}

/// Clicks the button with id on the window as a user click would arrive.
void Click(wxWindow* window, int id) {
    wxWindow* button = window->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    // Processing on the button's handler runs synchronously, as a user click would arrive. The
    // ASSERT ends only this helper when the id is missing.
    button->GetEventHandler()->ProcessEvent(click);
}

/// Polls every 10 ms until step returns true (or 10 s pass, failing the test).
class Poller {
  public:
    // The timer starts in the constructor, so a Poller must exist before the blocking Show call.
    // Its ticks then run inside Show's event loop.
    explicit Poller(std::function<bool()> step) : step_(std::move(step)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // 1000 ticks of 10 ms give the roughly 10 s limit.
            if (++ticks_ > 1000) {
                ADD_FAILURE() << "poller timed out";
                timer_.Stop();
                // The timer is stopped before ForceClose so the force-close happens only once.
                ForceClose();
                return;
            }
            // A false result from the step keeps polling; true ends it.
            if (step_()) timer_.Stop();
        });
        timer_.Start(10);
    }
    // Stopping in the destructor keeps a late tick from calling a step whose captured locals are
    // gone.
    ~Poller() { timer_.Stop(); }

  private:
    /// Ends every open box so that a failing test does not hang.
    static void ForceClose() {
        for (wxWindow* w : wxTopLevelWindows) {
            if (auto* box = dynamic_cast<BoxDialog*>(w); box && box->IsShown()) {
                // Only the first id present, in the order OK, Yes, Cancel, No, is clicked, giving
                // one answer per box.
                for (int id : {wxID_OK, wxID_YES, wxID_CANCEL, wxID_NO}) {
                    if (box->FindWindow(id)) {
                        Click(box, id);
                        break;
                    }
                }
            }
        }
    }

    std::function<bool()> step_;
    wxTimer timer_;
    int ticks_ = 0;
};

std::vector<std::string> TraceLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    // A trace file that was never written yields an empty vector, because the failed stream reads
    // no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class WxMessageBoxServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The frame's button counts presses, so a test can tell whether the main window still
        // handles events while a box is open.
        frame_ = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(400, 300));
        button_ = new wxButton(frame_, wxID_ANY, "press");
        button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++pressed_; });
        frame_->Show();
    }
    void TearDown() override {
        delete frame_;
        // Events still queued after the frame is deleted are flushed here so they cannot spill
        // into the next test.
        wxTheApp->ProcessPendingEvents();
    }

    TempFolder dir_;
    // The members initialise in declaration order: dir_, then the path, then the environment
    // variable, then service_. This puts the trace variable in place before the service exists.
    std::string tracePath_ = dir_ / "trace.jsonl";
    ScopedEnv trace_{"PELLORA_UI_TRACE", tracePath_};
    wxFrame* frame_ = nullptr;
    wxButton* button_ = nullptr;
    int pressed_ = 0;
    WxMessageBoxService service_;
};

TEST_F(WxMessageBoxServiceTest, FreeBoxLeavesTheMainWindowLive) {
    int ticks = 0;
    wxTimer other;
    other.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    // Ticks of this 5 ms timer prove that other timers keep running while the free box is open.
    other.Start(5);
    bool posted = false;
    bool wasModal = true;
    bool frameEnabled = false;
    Poller poller([&] {
        BoxDialog* box = FindBox("알림");
        if (box == nullptr) return false;
        // The first tick only queues the press. Later ticks wait for at least three timer ticks
        // and for the press to be handled before answering.
        if (!posted) {
            // A click queued on the main window while the box is open is handled.
            wxCommandEvent click(wxEVT_BUTTON, button_->GetId());
            click.SetEventObject(button_);
            button_->GetEventHandler()->AddPendingEvent(click);
            posted = true;
            return false;
        }
        if (ticks < 3 || pressed_ == 0) return false;
        // These values are read before Click, because the box may be gone once it is answered.
        wasModal = box->IsModal();
        frameEnabled = frame_->IsEnabled() && button_->IsEnabled();
        Click(box, wxID_OK);
        return true;
    });
    BoxRequest request;
    request.text = "프로그램이 이미 실행중입니다.";
    EXPECT_EQ(service_.Show(request), BoxResult::Ok);
    other.Stop();
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(pressed_, 1);
    EXPECT_FALSE(wasModal);
    EXPECT_TRUE(frameEnabled);
    // A box with no owner traces as "free", and an icon left unset traces as "none".
    EXPECT_EQ(
        TraceLines(tracePath_),
        std::vector<std::string>{
            R"({"box": "프로그램이 이미 실행중입니다.", "caption": "알림", "icon": "none", "owner": "free"})"});
}

TEST_F(WxMessageBoxServiceTest, OwnedBoxIsModalOnItsOwnerAndAnswers) {
    // Each answer gets a fresh Poller, because the previous one is destroyed at the end of its
    // loop iteration.
    for (const auto& answer : std::vector<std::pair<int, BoxResult>>{{wxID_YES, BoxResult::Yes},
                                                                     {wxID_NO, BoxResult::No}}) {
        const int id = answer.first;
        const BoxResult expected = answer.second;
        bool modal = false;
        wxWindow* parent = nullptr;
        Poller poller([&] {
            BoxDialog* box = FindBox("알림");
            if (box == nullptr) return false;
            modal = box->IsModal();
            parent = box->GetParent();
            Click(box, id);
            return true;
        });
        BoxRequest request;
        request.text = "종료하시겠습니까?";
        request.icon = BoxIcon::Error;
        request.buttons = BoxButtons::YesNo;
        request.owner = "frame";
        // owner supplies the name written to the trace, and window supplies the dialog's parent,
        // which is checked against frame_.
        request.window = WxOwnerWindow::Of(frame_);
        EXPECT_EQ(service_.Show(request), expected);
        EXPECT_TRUE(modal);
        EXPECT_EQ(parent, frame_);
    }
    const std::string line =
        R"({"box": "종료하시겠습니까?", "caption": "알림", "icon": "error", "owner": "frame"})";
    // Each loop iteration adds one identical line.
    EXPECT_EQ(TraceLines(tracePath_), (std::vector<std::string>{line, line}));
}

TEST_F(WxMessageBoxServiceTest, BoxesOpenedInsideAFreeBoxReturnToTheirOwnCallers) {
    std::vector<std::string> order;
    bool innerOpened = false;
    // While the outer box is open, a timer (as a socket event would) opens a second free box.
    wxTimer opener;
    // The inner Show runs inside the outer box's event loop, so it is nested deeper on the call
    // stack.
    opener.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        innerOpened = true;
        BoxRequest inner;
        inner.caption = "inner";
        inner.buttons = BoxButtons::OkCancel;
        const BoxResult r = service_.Show(inner);
        order.push_back(r == BoxResult::Cancel ? "inner cancel" : "inner other");
    });
    int step = 0;
    Poller poller([&] {
        if (step == 0 && FindBox("outer")) {
            // A 1 ms one-shot opens the inner box from a timer, while the outer box is already
            // open.
            opener.StartOnce(1);
            step = 1;
        } else if (step == 1 && FindBox("inner")) {
            // The outer box is answered while the inner one is still open. Its Show must still
            // return only after the inner Show, which sits above it on the stack.
            Click(FindBox("outer"), wxID_YES);  // the outer box is answered first
            step = 2;
        } else if (step == 2) {
            // The inner box is cancelled on a later tick. The inner call returns first, then the
            // outer call returns with the Yes it was given, giving the order the test expects.
            Click(FindBox("inner"), wxID_CANCEL);
            return true;
        }
        return false;
    });
    BoxRequest outer;
    outer.caption = "outer";
    outer.buttons = BoxButtons::YesNoCancel;
    const BoxResult r = service_.Show(outer);
    order.push_back(r == BoxResult::Yes ? "outer yes" : "outer other");
    EXPECT_TRUE(innerOpened);
    EXPECT_EQ(order, (std::vector<std::string>{"inner cancel", "outer yes"}));
}

TEST_F(WxMessageBoxServiceTest, ContentButtonsAndDismissal) {
    struct Case {
        BoxButtons buttons;
        BoxIcon icon;
        std::vector<int> ids;
        std::optional<BoxResult> onClose;  // nullopt: the close box does nothing
    };
    const std::vector<Case> cases = {
        {BoxButtons::Ok, BoxIcon::None, {wxID_OK}, BoxResult::Ok},
        {BoxButtons::OkCancel, BoxIcon::Warning, {wxID_OK, wxID_CANCEL}, BoxResult::Cancel},
        {BoxButtons::YesNo, BoxIcon::Question, {wxID_YES, wxID_NO}, std::nullopt},
        {BoxButtons::YesNoCancel,
         BoxIcon::Information,
         {wxID_YES, wxID_NO, wxID_CANCEL},
         BoxResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "buttons " << static_cast<int>(c.buttons));
        bool checked = false;
        Poller poller([&] {
            BoxDialog* box = FindBox("알림");
            if (box == nullptr) return false;
            checked = true;
            // Each of the four standard ids must be present exactly when the case lists it.
            for (int id : {wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO}) {
                SCOPED_TRACE(::testing::Message() << "button " << id);
                const bool want = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
                EXPECT_EQ(box->FindWindow(id) != nullptr, want) << id;
            }
            bool hasText = false;
            bool hasIcon = false;
            for (wxWindow* child : box->GetChildren()) {
                if (auto* t = dynamic_cast<wxStaticText*>(child)) {
                    hasText = t->GetLabel() == wxString::FromUTF8("한글 안내문");
                }
                if (dynamic_cast<wxStaticBitmap*>(child)) hasIcon = true;
            }
            EXPECT_TRUE(hasText);
            // Only the no-icon case checks for an icon. The other cases do not assert that one is
            // shown.
            if (c.icon == BoxIcon::None) {
                EXPECT_FALSE(hasIcon);
            }
            // If the box is still shown after Close, the close box was ignored. Only the nullopt
            // case allows that, and the first button is then clicked to end the box.
            box->Close();  // the close box
            if (box->IsShown()) {
                EXPECT_FALSE(c.onClose.has_value());
                Click(box, c.ids.front());
            }
            return true;
        });
        BoxRequest request;
        request.text = "한글 안내문";
        request.icon = c.icon;
        request.buttons = c.buttons;
        const BoxResult r = service_.Show(request);
        EXPECT_TRUE(checked);
        // The expected result is onClose, or the first button's result through ResultOf. For
        // example, YesNo ignores Close, so wxID_YES is clicked and the result is Yes.
        EXPECT_EQ(r, c.onClose.value_or(BoxDialog::ResultOf(c.ids.front())));
    }
}

// The labels each button set shows, read from the shown dialog's own buttons: Korean whatever
// the locale, the key that presses a button after '_'.
TEST_F(WxMessageBoxServiceTest, EveryButtonSetShowsKoreanLabels) {
    struct Case {
        BoxButtons buttons;
        std::vector<std::string> labels;  // sorted
        int answer;
    };
    const std::vector<Case> cases = {
        {BoxButtons::Ok, {"확인"}, wxID_OK},
        {BoxButtons::OkCancel, {"취소", "확인"}, wxID_CANCEL},
        {BoxButtons::YesNo, {"아니요(_N)", "예(_Y)"}, wxID_NO},
        {BoxButtons::YesNoCancel, {"아니요(_N)", "예(_Y)", "취소"}, wxID_YES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "buttons " << static_cast<int>(c.buttons));
        std::vector<std::string> shown;
        Poller poller([&] {
            BoxDialog* box = FindBox("알림");
            // The box must be shown on screen, so that its native widget exists before its labels
            // are read through GetHandle.
            if (box == nullptr || !box->IsShownOnScreen()) return false;
            shown = test::toolkit::ShownButtonLabels(box->GetHandle());
            std::sort(shown.begin(), shown.end());
            Click(box, c.answer);
            return true;
        });
        BoxRequest request;
        request.text = "그룹02 거래처 그룹의 선택된 2003 개 데이터를 삭제하시겠습니까?";
        request.buttons = c.buttons;
        request.owner = "frame";
        request.window = WxOwnerWindow::Of(frame_);
        // Each case answers with a different button, which checks the id-to-result mapping through
        // ResultOf.
        EXPECT_EQ(service_.Show(request), BoxDialog::ResultOf(c.answer));
        EXPECT_EQ(shown, c.labels);
    }
}

// The buttons stand from left to right in the order a Korean Windows user knows (예 before
// 아니요, 확인 before 취소), read from where the shown dialog has them on the screen, and the
// first is the default one, which Enter presses.
TEST_F(WxMessageBoxServiceTest, ButtonsStandInTheWindowsOrderWithTheFirstAsDefault) {
    struct Case {
        BoxButtons buttons;
        std::vector<int> leftToRight;
    };
    const std::vector<Case> cases = {
        {BoxButtons::OkCancel, {wxID_OK, wxID_CANCEL}},
        {BoxButtons::YesNo, {wxID_YES, wxID_NO}},
        {BoxButtons::YesNoCancel, {wxID_YES, wxID_NO, wxID_CANCEL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "buttons " << static_cast<int>(c.buttons));
        std::vector<std::pair<int, int>> placed;  // (screen x, id)
        int defaultId = wxID_NONE;
        Poller poller([&] {
            BoxDialog* box = FindBox("알림");
            if (box == nullptr || !box->IsShownOnScreen()) return false;
            for (int id : c.leftToRight) {
                wxWindow* button = box->FindWindow(id);
                // Buttons that are missing or still 1 pixel wide or less have not been laid out,
                // so their positions would not be final yet.
                if (button == nullptr || button->GetSize().x <= 1) return false;
            }
            for (int id : c.leftToRight) {
                // Each id is paired with its screen x, so sorting the pairs later gives the
                // buttons from left to right.
                placed.emplace_back(box->FindWindow(id)->GetScreenPosition().x, id);
            }
            // The default item is read before the click, while the box still stands.
            if (wxWindow* item = box->GetDefaultItem()) defaultId = item->GetId();
            // Clicking the last button only dismisses the box. Its result is not checked here.
            Click(box, c.leftToRight.back());
            return true;
        });
        BoxRequest request;
        request.text = "종료하시겠습니까?";
        request.buttons = c.buttons;
        request.owner = "frame";
        request.window = WxOwnerWindow::Of(frame_);
        service_.Show(request);
        // Pairs sort by x first, so the ids come out in left-to-right screen order.
        std::sort(placed.begin(), placed.end());
        std::vector<int> shown;
        for (const auto& [x, id] : placed) shown.push_back(id);
        EXPECT_EQ(shown, c.leftToRight);
        EXPECT_EQ(defaultId, c.leftToRight.front());
    }
}

}  // namespace
}  // namespace pellora
