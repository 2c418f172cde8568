// Real pointer input on the image viewer's grip. These tests run alone, as the pointer is the
// display's.
#include <wx/scrolbar.h>

#include "client/widgets/size_grip_bar.h"
#include "tests/support/wx/pointer_input.h"
#include "tests/window/compose/viewer_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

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
