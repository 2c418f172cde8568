// The scrolling dialog base on real windows: nothing before it is prepared, and the grip while
// maximised.
#include <wx/scrolbar.h>

#include "client/widgets/size_grip_bar.h"
#include "tests/window/widgets/scrolling_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

// With prepare false, PrepareScroll is never called, so shrinking to 300 x 200 under 1000 x 1000
// content shows no bars, creates no grip and lets the content area take the whole client size.
TEST_F(ScrollingDialogTest, BeforeItIsPreparedAResizeLeavesBarsAndGripAlone) {
    Open(wxSize(1000, 1000), false);
    ASSERT_TRUE(Resize(wxSize(300, 200)));
    EXPECT_EQ(dialog->SizeGrip(), nullptr);
    EXPECT_FALSE(dialog->HorizontalBar()->IsShown());
    EXPECT_FALSE(dialog->VerticalBar()->IsShown());
    EXPECT_EQ(dialog->ContentArea()->GetSize(), dialog->GetClientSize());
    EXPECT_FALSE(dialog->IsScrollReady());
}

// The grip sits one bar width and height in from the bottom-right corner: at 400 x 300 its origin
// is (400 - bars.x, 300 - bars.y).
TEST_F(ScrollingDialogTest, MaximisedTheGripIsHiddenAndNotMovedEvenWhenEverythingFits) {
    Open(wxSize(400, 300), true);
    CSizeGripBar* grip = dialog->SizeGrip();
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->IsShown());
    const wxSize bars = dialog->ScrollBarSize();
    EXPECT_EQ(grip->GetPosition(), wxPoint(400 - bars.x, 300 - bars.y));

    // While maximised the grip hides and keeps its old place after the 600 x 500 resize; once no
    // longer maximised, it comes back at the new 500 x 400 corner.
    dialog->maximised = true;
    ASSERT_TRUE(Resize(wxSize(600, 500)));
    EXPECT_TRUE(PumpUntil("the grip hidden", [grip] { return !grip->IsShown(); }));
    EXPECT_EQ(grip->GetPosition(), wxPoint(400 - bars.x, 300 - bars.y));

    dialog->maximised = false;
    ASSERT_TRUE(Resize(wxSize(500, 400)));
    EXPECT_TRUE(PumpUntil("the grip shown", [grip] { return grip->IsShown(); }));
    EXPECT_EQ(grip->GetPosition(), wxPoint(500 - bars.x, 400 - bars.y));
}

}  // namespace
}  // namespace pellora::test
