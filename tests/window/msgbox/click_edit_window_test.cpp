// The click-notifying edits: a double click reaches the parent first, with the edit.
#include "click_edit_fixture.h"

namespace pellora::test {
namespace {

// Double clicks on either slot arrive as notes naming that edit with a zero wParam; the hand edit
// instead sends command 1002 with code 0x084F and adds no note.
TEST_F(ClickEditTest, ADoubleClickNotifiesTheParentOnceWithTheEdit) {
    DoubleClick(slotB);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], slotB);
    EXPECT_EQ(wParams[0], 0);
    DoubleClick(slotA);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], slotA);
    EXPECT_TRUE(commandIds.empty());

    DoubleClick(handEdit);
    EXPECT_EQ(commandIds, std::vector<int>{1002});
    EXPECT_EQ(codes, std::vector<int>{0x084F});
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(ClickEditTest, BothShowTheHandCursor) {
    for (wxWindow* edit : std::vector<wxWindow*>{slotA, handEdit}) {
        EXPECT_TRUE(edit->GetCursor().IsOk());
        EXPECT_TRUE(edit->GetCursor().IsSameAs(EditHandCursor()));
        // The edit must also set a cursor when it handles a set-cursor event itself.
        wxSetCursorEvent event(1, 1);
        event.SetEventObject(edit);
        edit->ProcessWindowEvent(event);
        EXPECT_TRUE(event.HasCursor());
    }
}

}  // namespace
}  // namespace pellora::test
