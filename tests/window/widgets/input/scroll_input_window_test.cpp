// Real pointer input on the scrolling dialog's bar and grip. These tests run alone, as the pointer
// is the display's.
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include "client/widgets/size_grip_bar.h"
#include "tests/support/wx/pointer_input.h"
#include "tests/window/widgets/scrolling_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

TEST_F(ScrollingDialogTest, ClickingLowInTheVerticalBarScrollsTheContent) {
    Open(wxSize(300, 1300), true);
    wxScrollBar* bar = dialog->VerticalBar();
    ASSERT_TRUE(bar->IsShown());
    ASSERT_EQ(dialog->Units().VScrollMax(), 250);
    dialog->Raise();
    ASSERT_TRUE(Settle());
    const wxRect onScreen = bar->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(onScreen.x + onScreen.width / 2, onScreen.GetBottom() - onScreen.height / 4);
    ASSERT_TRUE(Settle());
    sim.MouseClick();
    // Wherever the click puts the thumb, the content follows it, one unit for 4 pixels.
    EXPECT_TRUE(
        PumpUntil("the content scrolled", [this] { return dialog->Units().VScrollPos() > 0; }));
    ASSERT_TRUE(Settle());
    const int pos = dialog->Units().VScrollPos();
    EXPECT_EQ(dialog->m_control->GetPosition(), wxPoint(0, -4 * pos));
    EXPECT_EQ(bar->GetThumbPosition(), pos);
}

TEST_F(ScrollingDialogTest, DraggingTheGripWithThePointerResizesTheWindow) {
    Open(wxSize(400, 300), true);
    CSizeGripBar* grip = dialog->SizeGrip();
    ASSERT_TRUE(grip->IsShown());
    dialog->Raise();
    ASSERT_TRUE(Settle());
    const wxPoint start = grip->GetScreenRect().GetPosition() + wxPoint(4, 4);
    DragWithPointer(start, start + wxPoint(80, 60));
    EXPECT_TRUE(PumpUntil("the dialog at 480 x 360",
                          [this] { return dialog->GetSize() == wxSize(480, 360); }))
        << dialog->GetSize().x << "x" << dialog->GetSize().y;
    EXPECT_TRUE(PumpUntil("the grip's drag over", [grip] { return !grip->IsDragging(); }));
    // The grip follows the corner.
    EXPECT_EQ(grip->GetRect().GetBottomRight(), wxPoint(479, 359));

    // Dragged smaller than the content: the bars come once the grip is let go.
    const wxPoint again = grip->GetScreenRect().GetPosition() + wxPoint(4, 4);
    DragWithPointer(again, again - wxPoint(160, 120));
    EXPECT_TRUE(PumpUntil("the dialog at 320 x 240",
                          [this] { return dialog->GetSize() == wxSize(320, 240); }))
        << dialog->GetSize().x << "x" << dialog->GetSize().y;
    EXPECT_TRUE(PumpUntil("the grip hidden", [grip] { return !grip->IsShown(); }));
    EXPECT_TRUE(dialog->HorizontalBar()->IsShown());
    EXPECT_TRUE(dialog->VerticalBar()->IsShown());
}

}  // namespace
}  // namespace pellora::test
