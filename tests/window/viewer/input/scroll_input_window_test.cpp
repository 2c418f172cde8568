// Real pointer input on the scrolling dialog's bar and grip, and on the image viewer's grip. These
// tests run alone, as the pointer is the display's.
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include "client/shell/size_grip_bar.h"
#include "tests/window/viewer/scrolling_fixture.h"
#include "tests/window/viewer/viewer_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

/// Presses the left button at from, moves the pointer to to in steps and lets go.
void DragWithPointer(const wxPoint& from, const wxPoint& to) {
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    EXPECT_TRUE(Settle());
    sim.MouseDown();
    EXPECT_TRUE(Settle());
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(from + (to - from) * step / 4);
        EXPECT_TRUE(Settle());
    }
    sim.MouseUp();
}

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

TEST_F(ViewerFixture, DraggingTheGripKeepsTheViewerWithinItsLimits) {
    Open(Jpeg(600, 400));
    ASSERT_TRUE(SizeBecomes(wxSize(kTemplateWidth, kTemplateHeight)));
    // Enlarged to fit the picture, the grip shows in the corner.
    const wxSize bars = viewer->ScrollBarSize();
    viewer->Move(100, 100);
    viewer->SetSize(600, 400);
    ASSERT_TRUE(SizeBecomes(wxSize(600, 400)));
    ASSERT_TRUE(PumpUntil("the grip shown", [this] { return GripShown(); }));
    viewer->Raise();
    ASSERT_TRUE(Settle());
    CSizeGripBar* grip = viewer->SizeGrip();
    // Far down and right: the picture and its bars at most.
    wxPoint from = grip->GetScreenRect().GetPosition() + wxPoint(4, 4);
    DragWithPointer(from, from + wxPoint(400, 400));
    EXPECT_TRUE(SizeBecomes(wxSize(600 + bars.x, 400 + bars.y)));
    EXPECT_TRUE(PumpUntil("the grip's drag over", [grip] { return !grip->IsDragging(); }));
    // Far up and left: the template's client size at least; the picture no longer fits.
    from = grip->GetScreenRect().GetPosition() + wxPoint(4, 4);
    DragWithPointer(from, from - wxPoint(500, 400));
    EXPECT_TRUE(SizeBecomes(wxSize(kTemplateWidth, kTemplateHeight)));
    EXPECT_TRUE(PumpUntil("the grip hidden", [this] { return !GripShown(); }));
    EXPECT_TRUE(viewer->HorizontalBar()->IsShown());
}

}  // namespace
}  // namespace pellora::test
