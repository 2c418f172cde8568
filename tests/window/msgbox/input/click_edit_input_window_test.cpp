// Real keyboard and pointer input into the click-notifying edits. These tests run alone, as the
// pointer and the keyboard focus are the display's.
#include <wx/uiaction.h>

#include "../click_edit_fixture.h"

namespace pellora::test {
namespace {

TEST_F(ClickEditTest, TypingDeletingAndPastingLeaveTheSlotUnchanged) {
    wxUIActionSimulator sim;
    // The same keys do reach an ordinary edit, so the simulated input works on this display.
    ASSERT_TRUE(WaitShown(handEdit));
    sim.MouseMove(handEdit->ClientToScreen(wxPoint(100, 10)));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil("the free edit focused by the click",
                          [this] { return wxWindow::FindFocus() == handEdit; }));
    handEdit->SetInsertionPointEnd();
    sim.Text("ab");
    ASSERT_TRUE(
        PumpUntil([this] { return handEdit->GetValue() == "freeab"; }, std::chrono::seconds(3)));

    sim.MouseMove(slotA->ClientToScreen(wxPoint(100, 10)));
    sim.MouseClick();
    ASSERT_TRUE(Settle());
    sim.Text("xy");
    sim.Char(WXK_BACK);
    sim.Char(WXK_DELETE);
    sim.Char(WXK_HOME);
    sim.Char(WXK_DELETE);
    sim.Char(WXK_RETURN);
    sim.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(slotA->GetValue(), "stored");
    // Text set by the owner is shown.
    slotA->ChangeValue("new text");
    EXPECT_EQ(slotA->GetValue(), "new text");
}

TEST_F(ClickEditTest, ARealDoubleClickNotifiesOnceWithTheEdit) {
    slotA->ChangeValue("word");
    wxUIActionSimulator sim;
    ASSERT_TRUE(WaitShown(slotA));
    sim.MouseMove(slotA->ClientToScreen(wxPoint(15, 10)));
    ASSERT_TRUE(Settle());
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil("the double click's notification", [this] { return !notes.empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], slotA);
}

}  // namespace
}  // namespace pellora::test
