#pragma once
// Real pointer checks shared by the panes that scroll by pixels (the MMS editor's and the saved
// box's): the wheel and the bar along the pane's right edge.

#include <gtest/gtest.h>
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include "client/widgets/pane_scroll_steps.h"
#include "client/widgets/pixel_scroll_pane.h"
#include "tests/support/wx/pointer_input.h"

namespace pellora::test {

/// Turns the wheel over over (a window in the pane) two notches down and one up, then drags the
/// pane's bar down by drag pixels from the top; checks that the pane, its content and its bar
/// follow each step. The pane starts at its top.
inline void CheckWheelAndBar(PixelScrollPane& pane, const wxWindow& over, int drag) {
    // One notch: three lines of a tenth of a tenth of the scroll height.
    const int notch = 3 * PaneLineStep(pane.ScrollHeight());
    ASSERT_EQ(pane.ScrollY(), 0);
    wxUIActionSimulator sim;
    sim.MouseMove(over.GetScreenRect().GetPosition() + wxPoint(60, 60));
    ASSERT_TRUE(Settle());
    WheelNotch(true);
    EXPECT_TRUE(PumpUntil("the first notch", [&] { return pane.ScrollY() != 0; }));
    EXPECT_EQ(pane.ScrollY(), notch);
    WheelNotch(true);
    EXPECT_TRUE(PumpUntil("two notches down", [&] { return pane.ScrollY() == 2 * notch; }))
        << pane.ScrollY();
    WheelNotch(false);
    EXPECT_TRUE(PumpUntil("one notch back", [&] { return pane.ScrollY() == notch; }))
        << pane.ScrollY();
    // What the pane shows moves with it.
    EXPECT_EQ(pane.Content()->GetPosition().y, -notch);

    pane.ScrollToY(0);
    ASSERT_TRUE(PumpUntil("the pane back at its top", [&] { return pane.ScrollY() == 0; }));
    const wxRect bar = pane.VerticalBar()->GetScreenRect();
    ASSERT_GT(bar.width, 4);
    EXPECT_TRUE(pane.GetScreenRect().Contains(bar));
    // The thumb starts at the top, below the bar's arrow when it has one.
    const wxPoint from(bar.x + bar.width / 2, bar.y + bar.width + 12);
    DragWithPointer(from, from + wxPoint(0, drag), 6);
    EXPECT_TRUE(PumpUntil("the dragged bar", [&] { return pane.ScrollY() > drag; }))
        << "dragged to " << pane.ScrollY();
    EXPECT_TRUE(Settle());
    EXPECT_EQ(pane.Content()->GetPosition().y, -pane.ScrollY());
    EXPECT_EQ(pane.VerticalBar()->GetThumbPosition(), pane.ScrollY());
}

}  // namespace pellora::test
