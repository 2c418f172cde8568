// The compose pane's slots: the name tests of the dialog and the drop, the order rule, deletion.
#include "client/compose/mms_picture_slots.h"

#include <gtest/gtest.h>

#include "client/compose/mms_body_layout.h"

namespace pellora {
namespace {

// OpenNameAccepted takes only a final .jpg or .jpeg, in all lower or all upper case.
// DropNameAccepted accepts those spellings anywhere in the path, even in a folder name or before
// another extension. Mixed case is refused by both.
TEST(MmsPictureSlots, TheDialogLooksAtTheExtensionAndTheDropAnywhereInThePath) {
    struct Case {
        const char* path;
        bool open, drop;
    } cases[] = {
        {"/p/a.jpg", true, true},        {"/p/a.JPG", true, true},      {"/p/a.jpeg", true, true},
        {"/p/a.JPEG", true, true},       {"/p/a.Jpg", false, false},    {"/p/a.png", false, false},
        {"/p/x.jpg/a.png", false, true}, {"/p/a.jpg.png", false, true}, {"/p/a", false, false},
        {"/p/a.", false, false},         {"/p/a.jpgx", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MmsPictureSlots::OpenNameAccepted(c.path), c.open);
        EXPECT_EQ(MmsPictureSlots::DropNameAccepted(c.path), c.drop);
    }
}

TEST(MmsPictureSlots, RefusalsComeInTheirOrderAndSlotsFillInSlotOrder) {
    MmsPictureSlots slots;
    // An empty path, or a file reported absent (third argument false), gets the path refusal
    // before any other check.
    EXPECT_STREQ(slots.OpenRefusal(0, "", true), "화일경로가 존재하지 않습니다.");
    EXPECT_STREQ(slots.OpenRefusal(0, "/a.jpg", false), "화일경로가 존재하지 않습니다.");
    // The picture type is checked before slot order.
    EXPECT_STREQ(slots.OpenRefusal(1, "/a.gif", true), "지원하지 않는 그림파일 입니다.");
    // Slot 1 is refused while slot 0 is empty, because slots fill in order.
    EXPECT_STREQ(slots.OpenRefusal(1, "/a.jpg", true), "그림화일을 순서대로 선택하세요.!");
    EXPECT_EQ(slots.OpenRefusal(0, "/a.jpg", true), nullptr);
    // Drop refusals come in this order: a position outside the slots (-1), more than one file, an
    // empty name, a name that is not jpg, then slot order.
    EXPECT_STREQ(slots.DropRefusal(-1, 1, "/a.jpg"), "Drag&drop 위치가 잘못되었습니다.!");
    EXPECT_STREQ(slots.DropRefusal(0, 2, "/a.jpg"), "한개의 파일만 선택해 주세요.!");
    EXPECT_STREQ(slots.DropRefusal(0, 1, ""), "파일명 오류입니다.!");
    EXPECT_STREQ(slots.DropRefusal(0, 1, "/a.png"), "jpg 그림파일만 지원합니다.!");
    EXPECT_STREQ(slots.DropRefusal(2, 1, "/a.jpg"), "그림화일을 순서대로 선택하세요.!");
    EXPECT_TRUE(MmsPictureSlots::DropIgnored(0));

    slots.Fill(0, "/a.jpg", 640, 480);
    slots.Fill(1, "/b.jpg", 10, 20);
    // Once slots 0 and 1 are filled, slot 2 is accepted.
    EXPECT_EQ(slots.OpenRefusal(2, "/c.jpg", true), nullptr);
    slots.Fill(2, "/c.jpg", 1, 2);
    // Deleting slot 1 moves nothing; slots 2 and 3 then need slot 1 again.
    slots.Clear(0);
    // Clearing a slot empties its path and zeroes its size; the other slots keep theirs.
    EXPECT_FALSE(slots.Filled(0));
    EXPECT_EQ(slots.Slots()[1].path, "/b.jpg");
    EXPECT_EQ(slots.Slots()[2].height, 2);
    EXPECT_EQ(slots.Slots()[0].width, 0);
    // With slot 0 empty, slot 1 is refused again, although it is still filled; only slot 0 is
    // offered.
    EXPECT_STREQ(slots.OpenRefusal(1, "/d.jpg", true), "그림화일을 순서대로 선택하세요.!");
    EXPECT_EQ(slots.OpenRefusal(0, "/d.jpg", true), nullptr);
    // Reset empties all three slots.
    slots.Reset();
    for (const PictureSlot& slot : slots.Slots()) EXPECT_TRUE(slot.path.empty());
}

// With 16-pixel lines the first 560 pixels hold 35 lines, and the edit grows once lines + 2 exceed
// that: 34 lines give 36 * 16 = 576, with the pane at 444 + 576 = 1020, and 100 lines give 102 *
// 16 = 1632.
TEST(MmsBodyLayout, TheEditGrowsFromThe34thLineAndTheCaretStaysInView) {
    EXPECT_FALSE(MmsBodyGrowth(33));
    ASSERT_TRUE(MmsBodyGrowth(34));
    EXPECT_EQ(MmsBodyGrowth(34)->edit, 576);
    EXPECT_EQ(MmsBodyGrowth(34)->pane, 1020);
    EXPECT_EQ(MmsBodyGrowth(100)->edit, 1632);
    // The caret's offset is measured from the first shown line (second argument times the line
    // height). Below 50 pixels it returns the caret plus the third argument: 0 + 48, 49 + 32. From
    // 50 to 443 nothing is returned. At 444 it returns that first line's offset + 412.
    EXPECT_EQ(MmsCaretScroll(0, 0, 48), 48);
    EXPECT_EQ(MmsCaretScroll(49, 0, 32), 81);
    EXPECT_FALSE(MmsCaretScroll(50, 0, 48));
    EXPECT_FALSE(MmsCaretScroll(443, 0, 48));
    EXPECT_EQ(MmsCaretScroll(444, 0, 48), 412);
    EXPECT_EQ(MmsCaretScroll(16 * 10 + 444, 10, 48), 16 * 10 + 412);
}

// The same rules with 19-pixel lines: 28 + 2 lines are 570 pixels, over 560, while 27 + 2 are 551,
// and the pane is 444 plus the edit.
TEST(MmsBodyLayout, TallerLinesGrowTheEditSoonerAndMoveTheCaretBounds) {
    // Lines of 19 pixels: 28 lines and two more no longer fit the first 560 pixels.
    EXPECT_FALSE(MmsBodyGrowth(27, 19));
    ASSERT_TRUE(MmsBodyGrowth(28, 19));
    EXPECT_EQ(MmsBodyGrowth(28, 19)->edit, 30 * 19);
    EXPECT_EQ(MmsBodyGrowth(28, 19)->pane, 444 + 30 * 19);
    EXPECT_EQ(MmsBodyGrowth(200, 19)->pane, 444 + 202 * 19);
    // An offset of 49 gives the caret + 48, and 444 gives 190 + 412, as with 16-pixel lines.
    EXPECT_EQ(MmsCaretScroll(19 * 10 + 49, 10, 48, 19), 19 * 10 + 97);
    EXPECT_FALSE(MmsCaretScroll(19 * 10 + 50, 10, 48, 19));
    EXPECT_FALSE(MmsCaretScroll(19 * 10 + 443, 10, 48, 19));
    EXPECT_EQ(MmsCaretScroll(19 * 10 + 444, 10, 48, 19), 19 * 10 + 412);
}

}  // namespace
}  // namespace pellora
