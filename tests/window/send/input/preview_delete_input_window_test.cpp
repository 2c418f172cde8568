// A deleted preview row is not sent: the user's own clicks and keys on the main view inside the
// real main frame, against the simulator. These tests run alone, as the pointer and the
// keyboard focus are the display's.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "../frame_view_fixture.h"
#include "../view_input.h"
#include "client/recipients/recipient_grid.h"
#include "client/sending/send_run.h"
#include "client/shell/notice_dlg.h"
#include "client/view/main_view_ids.h"
#include "client/view/view_send.h"
#include "platform/cp949.h"

namespace pellora::test {
namespace {

using namespace view_id;

class PreviewDeleteInput : public MainViewInFrame {
  protected:
    // A real click in the middle of window (or at a point of its client area).
    void Click(wxWindow* window, wxPoint at = wxDefaultPosition) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PumpUntil("the window shown", [&] { return window->IsShownOnScreen(); }));
        if (at == wxDefaultPosition) {
            const wxSize size = window->GetClientSize();
            at = wxPoint(size.x / 2, size.y / 2);
        }
        wxUIActionSimulator input;
        input.MouseMove(window->ClientToScreen(at));
        EXPECT_TRUE(Settle());
        input.MouseClick();
        EXPECT_TRUE(Settle());
    }
    void ClickControl(int id) { Click(view->FindWindow(id)); }
    bool BoxShown(const std::string& text) {
        for (const BoxRequest& box : boxes.Boxes()) {
            if (box.text == text) return true;
        }
        return false;
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& box : boxes.Boxes()) out.push_back(box.text);
        return out;
    }
    // Logs in, hands the address-book text over to the grid, chooses the number column and a
    // callback and writes "hello"; no box is left recorded.
    void LogInWithRows(const std::string& handover) {
        LogIn();
        if (frame->m_pNoticeDlg) frame->m_pNoticeDlg->Hide();
        view->ImportAddressBookData(handover);
        ChooseItem(*view, kReceiverCol, 2);
        ChooseItem(*view, kCallback, 0);
        view->m_editMessage->SetFocus();
        view->m_editMessage->WriteText("hello");
        EXPECT_TRUE(Settle());
        boxes.Clear();
    }
    // The recipient numbers of the records the simulator received, in order.
    std::vector<std::string> RecordPhones() {
        std::vector<std::string> out;
        for (const Json::Value& entry : sim->logEntries("send", "record")) {
            const std::string bytes = FromHex(entry["hex"].asString());
            const std::size_t first = bytes.find('\x04');
            const std::size_t second = bytes.find('\x04', first + 1);
            out.push_back(bytes.substr(first + 1, second - first - 1));
        }
        return out;
    }
};

TEST_F(PreviewDeleteInput, ADeletedRowAfterTouchingTheDelimiterListIsNotSent) {
    // Three numbers handed over from the address book.
    LogInWithRows(
        "kim\x04"
        "01011110001\x02"
        "lee\x04"
        "01011110002\x02"
        "park\x04"
        "01011110003\x02");

    // 발송데이터 미리보기: three rows.
    ClickControl(kPreview);
    ASSERT_TRUE(PumpUntil("the summary box", [&] { return boxes.Boxes().size() == 1; }));
    EXPECT_EQ(boxes.Boxes()[0].text,
              "총 데이터 [3] 건\n중복제거 [0] 건\n수신거부 [0] 건\n번호형식오류 [0] 건\n"
              "전송할 데이터 [3] 건");
    ASSERT_EQ(view->m_grid->GetNumberRows(), 3);

    // The delimiter list: opened with a click, "," chosen with the keyboard. The grid stays.
    auto* delimiters = ViewControl<wxChoice>(*view, kDelimiterCombo);
    Click(delimiters);
    wxUIActionSimulator input;
    input.Char(WXK_DOWN);
    EXPECT_TRUE(Settle());
    input.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil("the delimiter list shows \",\"",
                          [&] { return view->m_comboDelimiter.selection == 1; }));
    EXPECT_EQ(view->m_strDelimiter, ",");
    ASSERT_EQ(view->m_grid->GetNumberRows(), 3);

    // Row 2 clicked, then 행삭제.
    RecipientGrid* grid = view->m_grid;
    const wxRect cell = grid->CellToRect(1, 1);
    Click(grid->GetGridWindow(), cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    ASSERT_TRUE(PumpUntil("row 2 selected", [&] { return grid->IsSelection(); }));
    ClickControl(kDeleteRow);
    ASSERT_TRUE(PumpUntil("two rows left", [&] { return grid->GetNumberRows() == 2; }));
    EXPECT_EQ(grid->GetCellValue(0, 1).utf8_string(), "010-1111-0001");
    EXPECT_EQ(grid->GetCellValue(1, 1).utf8_string(), "010-1111-0003");

    // 전송하기: the service gets the two numbers shown, and counts two.
    boxes.Clear();
    ClickControl(kSend);
    const std::string done = "총 [2] 건 전송이 완료되었습니다.";
    ASSERT_TRUE(PumpUntil("the run's end box", [&] { return BoxShown(done); }))
        << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(RecordPhones(), (std::vector<std::string>{"01011110001", "01011110003"}));
    const std::vector<Json::Value> checks = sim->logEntries("send", "check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]["count"].asInt(), 2);
    EXPECT_TRUE(view->m_listSend.empty());
}

/// Notes, for every button press the toolkit gives a window, whether a build held the input
/// then (it shows the busy cursor while it runs). Added while the build runs, it sees each
/// press before the build's own hold does.
class PressSpy : public wxEventFilter {
  public:
    PressSpy() { wxEvtHandler::AddFilter(this); }
    ~PressSpy() override { wxEvtHandler::RemoveFilter(this); }
    PressSpy(const PressSpy&) = delete;
    PressSpy& operator=(const PressSpy&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_LEFT_DOWN) {
            presses.push_back({dynamic_cast<wxWindow*>(event.GetEventObject()), wxIsBusy()});
        }
        return Event_Skip;
    }
    /// Presses on window (or a window inside it) that came while a build ran.
    int DuringTheBuild(wxWindow* window) const {
        int count = 0;
        for (const auto& [target, busy] : presses) {
            for (wxWindow* w = target; w != nullptr; w = w->GetParent()) {
                if (w == window) {
                    count += busy ? 1 : 0;
                    break;
                }
            }
        }
        return count;
    }
    std::vector<std::pair<wxWindow*, bool>> presses;
};

// A list too large to build at once is built in steps while the window runs: a click on the
// view during the build does nothing, the summary box comes at its end, and the view takes
// clicks again after it. The build is held before its first step until the click was seen, so
// the click provably lands while the build runs.
TEST_F(PreviewDeleteInput, ClicksDuringAStepByStepBuildDoNothingAndTheSummaryComes) {
    constexpr int kRows = 20'000;  // well above what a build takes in one step
    std::string handover;
    for (int i = 0; i < kRows; ++i) {
        handover += "n" + std::to_string(i) + "\x04" + std::to_string(1020000000 + i) + "\x02";
    }
    LogInWithRows(handover);
    ASSERT_EQ(view->m_grid->GetNumberRows(), kRows);
    auto* reserved = ViewControl<wxRadioButton>(*view, kReserved);
    ASSERT_FALSE(reserved->GetValue());
    RecipientGrid* grid = view->m_grid;
    ASSERT_FALSE(grid->IsSelection());

    bool held = true;
    int steps = 0;
    ViewSend::SetStepGate([&] {
        steps += held ? 0 : 1;
        return !held;
    });
    struct GateOpen {
        ~GateOpen() { ViewSend::SetStepGate({}); }
    } gateOpen;

    // 발송데이터 미리보기 clicked: the build starts and is held before its first step.
    ClickControl(kPreview);
    ASSERT_TRUE(PumpUntil("the build held", [] { return wxIsBusy(); }))
        << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(boxes.Boxes().empty()) << "the build ended at once";
    // A click on a radio button while the build runs: the window gets it, the build's hold
    // takes it.
    PressSpy spy;
    Click(reserved, wxPoint(6, 6));
    ASSERT_TRUE(
        PumpUntil("the press during the build", [&] { return spy.DuringTheBuild(reserved) == 1; }));
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(steps, 0);

    held = false;
    ASSERT_TRUE(PumpUntil("the summary box", [&] { return !boxes.Boxes().empty(); }));
    EXPECT_TRUE(Settle());
    ASSERT_EQ(BoxTexts(),
              std::vector<std::string>{"총 데이터 [20000] 건\n중복제거 [0] 건\n수신거부 [0] 건\n"
                                       "번호형식오류 [0] 건\n전송할 데이터 [20000] 건"});
    EXPECT_EQ(view->m_listSend.size(), static_cast<std::size_t>(kRows));
    EXPECT_GE(steps, 1);
    // The press came while the build ran and did nothing.
    EXPECT_EQ(spy.DuringTheBuild(reserved), 1);
    EXPECT_FALSE(reserved->GetValue());
    EXPECT_FALSE(grid->IsSelection());
    EXPECT_FALSE(wxIsBusy());

    // The build over, the view takes clicks again.
    Click(reserved, wxPoint(6, 6));
    EXPECT_TRUE(PumpUntil("예약 chosen", [&] { return reserved->GetValue(); }));
}

}  // namespace
}  // namespace pellora::test
