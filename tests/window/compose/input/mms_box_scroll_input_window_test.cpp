// Real pointer input on a pane of the MMS saved box: the wheel and the pane's scroll bar. These
// tests run alone, as the pointer is the display's.
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include <string>

#include "client/widgets/pane_scroll_steps.h"
#include "tests/support/wx/pointer_input.h"
#include "tests/window/compose/mmsbox_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;
using MmsBoxInput = MmsBoxFixture;

TEST_F(MmsBoxInput, TheWheelScrollsAPaneByItsLineStepTimesTheWheelLinesAndItsBarDrags) {
    std::string body;
    for (int line = 1; line <= 40; ++line) body += "줄 " + std::to_string(line) + "\n";
    SimOptions options;
    options.seed = Seed({{"1", "긴 글", body, "", "", ""}}, {});
    Start(options);
    ASSERT_NE(editor, nullptr);
    Load([&](Dlg& dlg) {
        WaitFirstPage(dlg);
        CViewMMSRMsgScroll* pane = dlg.View(1);
        ASSERT_GT(pane->ScrollTotal(), 2 * pane->GetClientSize().GetHeight());
        ASSERT_EQ(pane->ScrollY(), 0);
        dlg.Raise();
        ASSERT_TRUE(Settle());
        // One notch over a picture: three lines of a tenth of a tenth of the scroll height.
        const int notch = 3 * PaneLineStep(pane->ScrollHeight());
        ASSERT_GT(notch, 20);
        wxUIActionSimulator sim;
        sim.MouseMove(pane->m_pPicture[1]->GetScreenRect().GetPosition() + wxPoint(60, 60));
        ASSERT_TRUE(Settle());
        WheelNotch(true);
        EXPECT_TRUE(PumpUntil("the first notch", [pane] { return pane->ScrollY() != 0; }));
        EXPECT_EQ(pane->ScrollY(), notch);
        WheelNotch(true);
        EXPECT_TRUE(PumpUntil("the second notch", [&] { return pane->ScrollY() == 2 * notch; }))
            << pane->ScrollY();
        WheelNotch(false);
        EXPECT_TRUE(PumpUntil("a notch up", [&] { return pane->ScrollY() == notch; }))
            << pane->ScrollY();
        // The pictures and the text move with the pane.
        EXPECT_EQ(pane->Content()->GetPosition().y, -notch);

        // The bar along the pane's right edge drags the pane down.
        pane->ScrollToY(0);
        ASSERT_TRUE(PumpUntil("the pane at the top", [pane] { return pane->ScrollY() == 0; }));
        const wxRect bar = pane->VerticalBar()->GetScreenRect();
        ASSERT_GT(bar.width, 4);
        EXPECT_TRUE(pane->GetScreenRect().Contains(bar));
        // The thumb starts at the top, below the bar's arrow when it has one.
        const wxPoint from(bar.x + bar.width / 2, bar.y + bar.width + 12);
        DragWithPointer(from, from + wxPoint(0, 150), 6);
        EXPECT_TRUE(PumpUntil("the dragged bar", [pane] { return pane->ScrollY() > 150; }))
            << "dragged to " << pane->ScrollY();
        EXPECT_TRUE(Settle());
        EXPECT_EQ(pane->Content()->GetPosition().y, -pane->ScrollY());
        EXPECT_EQ(pane->VerticalBar()->GetThumbPosition(), pane->ScrollY());
        Press(&dlg, wxID_CANCEL);
    });
}

}  // namespace
}  // namespace pellora::test
