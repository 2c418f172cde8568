// The scroll bookkeeping of the scrolling dialog: units, maxima, page and line steps, limits,
// the shift of the content and the reset that a resize brings.
#include "client/widgets/scroll_units.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellora {
namespace {

using Axis = ScrollAxis;
using Code = ScrollCode;

// Each case runs on a fresh object, and hidden units are the overflow divided by the unit and
// truncated towards zero. The unit is 8 px across and 4 px down, so 507 - 400 = 107 px gives 13
// and 100 - 400 = -300 gives -37. The maxima are the hidden units floored at zero. In these cases
// the grip shows, unmaximised, only where both maxima are zero.
TEST(ScrollUnitsTest, HiddenUnitsMaximaAndGripFollowTheClientArea) {
    struct Case {
        const char* name;
        int contentW, contentH, clientW, clientH;
        int hHidden, vHidden, hMax, vMax;
        bool grip;
    } cases[] = {
        {"fits exactly", 400, 300, 400, 300, 0, 0, 0, 0, true},
        {"107 px wider", 507, 300, 400, 300, 13, 0, 13, 0, false},
        {"3 px taller", 400, 303, 400, 300, 0, 0, 0, 0, true},
        {"40 px taller", 400, 340, 400, 300, 0, 10, 0, 10, false},
        {"7 px wider, 3 px taller", 407, 303, 400, 300, 0, 0, 0, 0, true},
        {"smaller: fractions dropped towards zero", 393, 297, 400, 300, 0, 0, 0, 0, true},
        {"much smaller", 100, 80, 400, 300, -37, -55, 0, 0, true},
        {"larger both ways", 1000, 700, 400, 300, 75, 100, 75, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollUnits units;
        units.SetContent(c.contentW, c.contentH);
        units.Update(c.clientW, c.clientH);
        EXPECT_EQ(units.HHiddenUnits(), c.hHidden);
        EXPECT_EQ(units.VHiddenUnits(), c.vHidden);
        EXPECT_EQ(units.HScrollMax(), c.hMax);
        EXPECT_EQ(units.VScrollMax(), c.vMax);
        EXPECT_EQ(units.GripShown(false), c.grip);
        // Maximised, the grip never shows, even when everything fits.
        EXPECT_FALSE(units.GripShown(true));
    }
}

// Every case starts at position zero and runs its steps in order, each from where the last one
// left off. A step's shift is minus the change of position times the unit. Going fully right from
// 0 to 13 therefore gives -13 * 8 = -104, and the 3 px beyond 13 whole units stay out of view.
TEST(ScrollUnitsTest, ScrollRequestsStepAndStayWithinTheRange) {
    struct Step {
        Axis axis;
        Code code;
        // Only the thumb codes read this value. ThumbTrack moves to it, limited to the range,
        // while ThumbPosition with 3 leaves the position at 56.
        int thumb;
        int pos;    // position after the step
        int shift;  // pixels the content moves in the step's direction (x or y)
    };
    struct Case {
        const char* name;
        int contentW, contentH;  // in a 400 x 300 client area
        std::vector<Step> steps;
    } cases[] = {
        {"fully right moves 104 px, the last 3 stay hidden",
         507,
         300,
         {{Axis::Horizontal, Code::Bottom, 0, 13, -104},
          {Axis::Horizontal, Code::LineDown, 0, 13, 0},
          {Axis::Horizontal, Code::Top, 0, 0, 104}}},
        {"page down covers the whole hidden height; line down there does nothing",
         400,
         340,
         {{Axis::Vertical, Code::PageDown, 0, 10, -40},
          {Axis::Vertical, Code::LineDown, 0, 10, 0},
          {Axis::Vertical, Code::LineUp, 0, 9, 4},
          {Axis::Vertical, Code::PageUp, 0, 0, 36}}},
        {"horizontal page right is 8 units, limited at the end",
         912,
         300,  // 64 units
         {{Axis::Horizontal, Code::ThumbTrack, 60, 60, -480},
          {Axis::Horizontal, Code::PageDown, 0, 64, -32},
          {Axis::Horizontal, Code::PageUp, 0, 56, 64},
          {Axis::Horizontal, Code::ThumbPosition, 3, 56, 0},
          {Axis::Horizontal, Code::EndScroll, 0, 56, 0}}},
        {"a vertical page is at least one unit",
         400,
         304,  // 1 unit
         {{Axis::Vertical, Code::PageDown, 0, 1, -4}, {Axis::Vertical, Code::PageUp, 0, 0, 4}}},
        {"thumb track beyond the range is limited",
         400,
         340,
         {{Axis::Vertical, Code::ThumbTrack, 99, 10, -40},
          {Axis::Vertical, Code::ThumbTrack, -5, 0, 40}}},
        {"nothing to scroll: every request is a no-op",
         400,
         300,
         {{Axis::Vertical, Code::LineDown, 0, 0, 0},
          {Axis::Horizontal, Code::PageDown, 0, 0, 0},
          {Axis::Vertical, Code::Bottom, 0, 0, 0}}},
        {"the axes are independent",
         507,
         340,
         {{Axis::Vertical, Code::LineDown, 0, 1, -4},
          {Axis::Horizontal, Code::LineDown, 0, 1, -8},
          {Axis::Vertical, Code::Bottom, 0, 10, -36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollUnits units;
        units.SetContent(c.contentW, c.contentH);
        // All cases share the 400 x 300 area. So 912 px wide gives (912 - 400) / 8 = 64 units, and
        // a page of 8 units from 60 reaches only 64, a shift of -4 * 8 = -32.
        units.Update(400, 300);
        for (const Step& step : c.steps) {
            const ScrollShift shift = units.Scroll(step.axis, step.code, step.thumb);
            const bool vertical = step.axis == Axis::Vertical;
            EXPECT_EQ(vertical ? units.VScrollPos() : units.HScrollPos(), step.pos);
            EXPECT_EQ(vertical ? shift.dy : shift.dx, step.shift);
            // A step on one axis must leave the other axis's shift at zero.
            EXPECT_EQ(vertical ? shift.dx : shift.dy, 0);
        }
    }
}

// ThumbTrack puts 30 and 50 inside the 75 x 100 range. The larger area cuts both maxima to 25,
// that is (1000 - 800) / 8 and (700 - 600) / 4, and Update pulls both positions down to them.
// Reset returns the positive shift back to the origin, 25 units times 8 px and 4 px, and a second
// Reset has nothing to undo.
TEST(ScrollUnitsTest, ResetReturnsTheContentToTheOriginAndUpdateKeepsPositionsInRange) {
    ScrollUnits units;
    units.SetContent(1000, 700);
    units.Update(400, 300);  // 75 x 100 units
    units.Scroll(Axis::Horizontal, Code::ThumbTrack, 30);
    units.Scroll(Axis::Vertical, Code::ThumbTrack, 50);
    // A larger client area lowers the maxima below the positions: they follow.
    units.Update(800, 600);  // 25 x 25
    EXPECT_EQ(units.HScrollPos(), 25);
    EXPECT_EQ(units.VScrollPos(), 25);
    const ScrollShift back = units.Reset();
    EXPECT_EQ(back.dx, 25 * 8);
    EXPECT_EQ(back.dy, 25 * 4);
    EXPECT_EQ(units.HScrollPos(), 0);
    EXPECT_EQ(units.VScrollPos(), 0);
    const ScrollShift again = units.Reset();
    EXPECT_EQ(again.dx, 0);
    EXPECT_EQ(again.dy, 0);
}

// Fit takes the area and both bar thicknesses and reports the room left and the bars it needs. One
// bar's 15 px can push the other axis over: 395 px in the 385 px beside a vertical bar overflows
// by 10 px, at least one 8 px unit. By contrast, 407 x 303 overflows by less than a unit on each
// axis and gets no bar.
TEST(ScrollUnitsTest, FitLetsEachBarTakeItsRoom) {
    struct Case {
        const char* name;
        int contentW, contentH;
        ScrollViewport expected;
    } cases[] = {
        // In a 400 x 300 area with bars 15 px thick.
        {"fits", 400, 300, {400, 300, false, false}},
        {"wider only", 900, 200, {400, 285, true, false}},
        {"taller only", 300, 900, {385, 300, false, true}},
        {"both", 900, 900, {385, 285, true, true}},
        {"the vertical bar makes the width overflow", 395, 900, {385, 285, true, true}},
        {"the horizontal bar makes the height overflow", 900, 290, {385, 285, true, true}},
        {"an overflow below one unit needs no bar", 407, 303, {400, 300, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollUnits units;
        units.SetContent(c.contentW, c.contentH);
        const ScrollViewport view = units.Fit(400, 300, 15, 15);
        EXPECT_EQ(view.width, c.expected.width);
        EXPECT_EQ(view.height, c.expected.height);
        EXPECT_EQ(view.horizontalBar, c.expected.horizontalBar);
        EXPECT_EQ(view.verticalBar, c.expected.verticalBar);
        // Updating with the fitted size must give a nonzero maximum exactly on the axes where Fit
        // asked for a bar.
        units.Update(view.width, view.height);
        EXPECT_EQ(units.HScrollMax() > 0, view.horizontalBar);
        EXPECT_EQ(units.VScrollMax() > 0, view.verticalBar);
    }
}

}  // namespace
}  // namespace pellora
