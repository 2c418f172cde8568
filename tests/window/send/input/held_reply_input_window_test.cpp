// A page read whose reply the service holds for seconds: the main window paints meanwhile, a
// real click on another control does nothing, and what follows the reply (the labels, a box)
// comes only once the reply is in. These tests run alone, as the pointer is the display's.
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../frame_view_fixture.h"
#include "../view_input.h"
#include "client/account/view_texts.h"
#include "client/shell/notice_dlg.h"
#include "client/view/main_view_ids.h"

namespace pellora::test {
namespace {

using namespace view_id;

/// How long the service holds the balance page's reply.
constexpr const char* kHeldBalance = "http_delay=3000:ClientStatview.jsp";

/// Counts, while it lives, the paints of the windows inside one top-level window and the left
/// presses on one control. Made during a wait, it sees each event before the wait's hold does.
class EventSpy : public wxEventFilter {
  public:
    EventSpy(wxWindow* top, wxWindow* control) : m_top(top), m_control(control) {
        wxEvtHandler::AddFilter(this);
    }
    ~EventSpy() override { wxEvtHandler::RemoveFilter(this); }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;
    int FilterEvent(wxEvent& event) override {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window == nullptr) return Event_Skip;
        if (event.GetEventType() == wxEVT_PAINT && wxGetTopLevelParent(window) == m_top) ++paints;
        if (event.GetEventType() == wxEVT_LEFT_DOWN && window == m_control) ++presses;
        return Event_Skip;
    }
    int paints = 0;
    int presses = 0;

  private:
    wxWindow* m_top;
    wxWindow* m_control;
};

class HeldReplyInput : public MainViewInFrame {
  protected:
    void SetUp() override {
        MainViewInFrame::SetUp();
        LogIn();
        if (frame->m_pNoticeDlg) frame->m_pNoticeDlg->Hide();
        ASSERT_TRUE(Settle(IdleTime::Run));
        boxes.Clear();
        balanceAtLogin = Label(kBalance);
        ASSERT_FALSE(balanceAtLogin.empty());
        view->FindWindow(kBalance)->SetLabel(wxString());
        reserved = ViewControl<wxRadioButton>(*view, kReserved);
        ASSERT_NE(reserved, nullptr);
        ASSERT_FALSE(reserved->GetValue());
    }

    /// Presses 잔액 새로고침 with the balance page held; during the wait the frame is
    /// repainted, 예약 gets a real click, and what the view shows is noted.
    void RefreshWhileHeld() {
        sim->control("fault?set=" + PercentEncode(kHeldBalance));
        bool waiting = false;
        std::unique_ptr<EventSpy> spy;
        wxTimer during;
        during.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!waiting || spy) return;
            spy = std::make_unique<EventSpy>(frame, reserved);
            frame->Refresh();
            const wxPoint at = reserved->GetScreenRect().GetPosition() + wxPoint(6, 6);
            const std::string click = "/usr/bin/xdotool mousemove --sync " + std::to_string(at.x) +
                                      " " + std::to_string(at.y) + " click 1";
            EXPECT_EQ(std::system(click.c_str()), 0) << click;
            // The press and the repaint come while the reply is held.
            EXPECT_TRUE(PumpUntil("the press and a repaint during the wait",
                                  [&] { return spy->presses > 0 && spy->paints > 0; }));
            pressesDuring = spy->presses;
            paintsDuring = spy->paints;
            labelDuring = Label(kBalance);
            boxesDuring = boxes.Boxes().size();
            reservedDuring = reserved->GetValue();
        });
        during.Start(20);
        waiting = true;
        PressButton(*view, kRefreshBalance);
        waiting = false;
        during.Stop();
        sim->control("fault?clear=http_delay");
        ASSERT_NE(spy, nullptr) << "the page read did not wait";
        ASSERT_TRUE(Settle(IdleTime::Run));
    }

    std::string balanceAtLogin;
    wxRadioButton* reserved = nullptr;
    int pressesDuring = 0, paintsDuring = 0;
    std::string labelDuring = "not seen";
    std::size_t boxesDuring = 0;
    bool reservedDuring = true;
};

// The held balance: the window paints, the click on 예약 does nothing, the labels change only
// with the reply; afterwards 예약 takes a click again.
TEST_F(HeldReplyInput, AHeldBalanceReadPaintsHoldsTheClickAndShowsTheReplyAfter) {
    RefreshWhileHeld();
    EXPECT_GT(pressesDuring, 0);
    EXPECT_GT(paintsDuring, 0);
    EXPECT_FALSE(reservedDuring);
    EXPECT_EQ(labelDuring, "");
    EXPECT_EQ(boxesDuring, 0u);
    EXPECT_FALSE(reserved->GetValue()) << "the click during the wait chose 예약";
    EXPECT_EQ(Label(kBalance), balanceAtLogin);
    EXPECT_TRUE(boxes.Boxes().empty());

    wxUIActionSimulator input;
    input.MouseMove(reserved->ClientToScreen(wxPoint(6, 6)));
    EXPECT_TRUE(Settle());
    input.MouseClick();
    EXPECT_TRUE(PumpUntil("예약 chosen", [&] { return reserved->GetValue(); }));
}

// A held balance that fails: its box comes after the reply, never during the wait.
TEST_F(HeldReplyInput, AHeldFailedBalanceReadShowsItsBoxAfterTheReply) {
    sim->control("fault?set=" + PercentEncode("http500=ClientStatview.jsp"));
    RefreshWhileHeld();
    EXPECT_EQ(boxesDuring, 0u);
    EXPECT_FALSE(reserved->GetValue());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, texts::kServerTrouble);
    EXPECT_EQ(Label(kBalance), "");
}

}  // namespace
}  // namespace pellora::test
