// Real pointer input on a pane of the MMS saved box: the wheel and the pane's scroll bar. These
// tests run alone, as the pointer is the display's.
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include <string>

#include "client/widgets/pane_scroll_steps.h"
#include "tests/window/compose/input/pane_pointer_checks.h"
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
        ASSERT_GT(3 * PaneLineStep(pane->ScrollHeight()), 20);
        CheckWheelAndBar(*pane, *pane->m_pPicture[1], 150);
        Press(&dlg, wxID_CANCEL);
    });
}

}  // namespace
}  // namespace pellora::test
