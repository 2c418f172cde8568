// Real keyboard and pointer input into the click-notifying edits. These tests run alone, as the
// pointer and the keyboard focus are the display's.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/uiaction.h>

#include "tests/window/widgets/click_edit_fixture.h"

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
        PumpUntil("the text \"freeab\"", [this] { return handEdit->GetValue() == "freeab"; }));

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

TEST_F(ClickEditTest, AMiddleButtonPasteOfTheSelectionLeavesTheSlotUnchanged) {
    // The selection that the middle button pastes holds a text of this program.
    wxTheClipboard->UsePrimarySelection(true);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("PASTED"));
    wxTheClipboard->Close();
    wxTheClipboard->UsePrimarySelection(false);
    ASSERT_TRUE(PumpUntil("the slot shown", [this] { return slotA->IsShownOnScreen(); }));
    handEdit->ChangeValue("");
    slotA->ChangeValue("stored");
    auto pastes = [this] {
        const wxString text = handEdit->GetValue();
        int n = 0;
        for (size_t at = text.find("PASTED"); at != wxString::npos;
             at = text.find("PASTED", at + 1)) {
            ++n;
        }
        return n;
    };
    wxUIActionSimulator sim;
    // An ordinary edit takes the paste, so the middle button works on this display.
    sim.MouseMove(handEdit->ClientToScreen(wxPoint(20, 10)));
    ASSERT_TRUE(Settle());
    sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    ASSERT_TRUE(PumpUntil("the first paste", [&] { return pastes() == 1; }))
        << handEdit->GetValue();

    // Into the slot, in the middle of its text and after it.
    for (const wxPoint& at : {wxPoint(20, 10), wxPoint(120, 60)}) {
        sim.MouseMove(slotA->ClientToScreen(at));
        ASSERT_TRUE(Settle());
        sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    }
    // A paste into the ordinary edit after them arrives after theirs would have.
    sim.MouseMove(handEdit->ClientToScreen(wxPoint(60, 10)));
    ASSERT_TRUE(Settle());
    sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    ASSERT_TRUE(PumpUntil("the second paste", [&] { return pastes() == 2; }))
        << handEdit->GetValue();
    EXPECT_EQ(slotA->GetValue(), "stored");
    EXPECT_EQ(slotB->GetValue(), "other");
    // The toolkit's own menu and input methods find nothing to edit either.
    EXPECT_FALSE(slotA->IsEditable());

    // A double click still notifies.
    sim.MouseMove(slotA->ClientToScreen(wxPoint(15, 10)));
    ASSERT_TRUE(Settle());
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil("the double click's note", [this] { return !notes.empty(); }));
    EXPECT_EQ(notes[0], slotA);
}

}  // namespace
}  // namespace pellora::test
