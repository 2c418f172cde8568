// Real keyboard and pointer input into the click-notifying edits. These tests run alone, as the
// pointer and the keyboard focus are the display's.
#include <wx/uiaction.h>

#include "../click_edit_fixture.h"

namespace pellora::test {
namespace {

TEST_F(ClickEditTest, TypingDeletingAndPastingLeaveTheSlotUnchanged) {
    wxUIActionSimulator sim;
    // The same keys do reach an ordinary edit, so the simulated input works on this display.
    ASSERT_TRUE(PumpUntil([this] { return handEdit->IsShownOnScreen(); }));
    PumpFor(std::chrono::milliseconds(200));
    sim.MouseMove(handEdit->ClientToScreen(wxPoint(100, 10)));
    sim.MouseClick();
    PumpFor(std::chrono::milliseconds(100));
    handEdit->SetInsertionPointEnd();
    sim.Text("ab");
    ASSERT_TRUE(
        PumpUntil([this] { return handEdit->GetValue() == "freeab"; }, std::chrono::seconds(3)));

    sim.MouseMove(slotA->ClientToScreen(wxPoint(100, 10)));
    sim.MouseClick();
    PumpFor(std::chrono::milliseconds(100));
    sim.Text("xy");
    sim.Char(WXK_BACK);
    sim.Char(WXK_DELETE);
    sim.Char(WXK_HOME);
    sim.Char(WXK_DELETE);
    sim.Char(WXK_RETURN);
    sim.Char('v', wxMOD_CONTROL);
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(slotA->GetValue(), "stored");
    // Text set by the owner is shown.
    slotA->ChangeValue("new text");
    EXPECT_EQ(slotA->GetValue(), "new text");
}

TEST_F(ClickEditTest, ARealDoubleClickNotifiesOnceWithTheEdit) {
    slotA->ChangeValue("word");
    wxUIActionSimulator sim;
    ASSERT_TRUE(PumpUntil([this] { return slotA->IsShownOnScreen(); }));
    PumpFor(std::chrono::milliseconds(200));
    sim.MouseMove(slotA->ClientToScreen(wxPoint(15, 10)));
    PumpFor(std::chrono::milliseconds(50));
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([this] { return !notes.empty(); }, std::chrono::seconds(3)));
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], slotA);
}

}  // namespace
}  // namespace pellora::test
