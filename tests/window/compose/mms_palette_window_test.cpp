// The MMS editor's palette: it types into the compose pane's body, once per editor, and goes
// with its editor.
#include <gtest/gtest.h>

#include "client/compose/mms_body_edit.h"
#include "client/compose/mms_send_view.h"
#include "client/compose/special_char_table.h"
#include "palette_fixture.h"

namespace pellora::test {
namespace {

class MmsPaletteWindow : public PaletteFixture {
  protected:
    /// Presses the editor's 특수문자.
    static CMMSSpecialCharDlg* OpenPalette(CMMSEditDlg* editor) {
        Press(editor, CMMSEditDlg::kSpecialCharButtonId);
        return dynamic_cast<CMMSSpecialCharDlg*>(editor->m_pSpecialCharDlg);
    }
};

TEST_F(MmsPaletteWindow, OpensOnceBelowTheEditorAndTypesIntoTheBodyUpToItsLimit) {
    CMMSEditDlg* editor = OpenMmsEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSpecialCharDlg* palette = OpenPalette(editor);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsShown());
    EXPECT_EQ(palette->GetId(), 280);
    EXPECT_EQ(palette->GetTitle().utf8_string(), "특수문자 입력창");
    EXPECT_EQ(palette->m_pOwner, editor);
    EXPECT_EQ(palette->GetParent(), editor);
    const wxPoint corner = editor->ClientToScreen(wxPoint(0, 0));
    EXPECT_EQ(palette->GetPosition(), wxPoint(corner.x, corner.y + palette->GetSize().y));
    // A second press only brings it to the front.
    EXPECT_EQ(OpenPalette(editor), palette);
    EXPECT_EQ(Windows<CMMSSpecialCharDlg>().size(), 1u);

    // The body still shows its placeholder: the first symbol replaces it.
    CMMSBodyEdit* body = editor->m_pView->m_editBody;
    EXPECT_EQ(Value(body), " 내용... ");
    EXPECT_FALSE(editor->BodyEdited());
    ClickSymbol(palette, SpecialCharIndex(1100));  // ♥
    EXPECT_EQ(Value(body), "♥");
    EXPECT_TRUE(editor->BodyEdited());
    EXPECT_EQ(editor->CounterText(), "2 / 2000 byte");
    // Then at the caret, and over a selection; the title is never touched.
    body->SetInsertionPoint(0);
    ClickSymbol(palette, 0);  // ＠
    EXPECT_EQ(Value(body), "＠♥");
    EXPECT_EQ(editor->CounterText(), "4 / 2000 byte");
    body->SetSelection(1, 2);
    ClickSymbol(palette, SpecialCharIndex(1111));  // Ω
    EXPECT_EQ(Value(body), "＠Ω");
    EXPECT_EQ(Value(editor->m_editTitle), " 제목... ");

    // A symbol past 2000 bytes: the body edit cuts the text back to whole characters.
    body->ChangeValue(wxString(1999, 'y'));
    body->SetInsertionPoint(1999);
    ClickSymbol(palette, 0);
    ASSERT_TRUE(
        PumpUntil("the body within 2000 bytes", [&] { return editor->BodyText().size() <= 2000; }));
    EXPECT_EQ(editor->BodyText(), std::string(1999, 'y'));
    body->ChangeValue(wxString(1998, 'y'));
    body->SetInsertionPoint(1998);
    ClickSymbol(palette, 0);
    EXPECT_EQ(Value(body), std::string(1998, 'y') + "＠");
}

TEST_F(MmsPaletteWindow, TheCloseBoxAndTheEditorsClosingEndIt) {
    CMMSEditDlg* editor = OpenMmsEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSpecialCharDlg* palette = OpenPalette(editor);
    ASSERT_NE(palette, nullptr);
    // Enter and Esc do nothing.
    for (int key : {WXK_RETURN, WXK_ESCAPE}) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(palette->m_btnSymbols[0]);
        palette->m_btnSymbols[0]->ProcessWindowEvent(event);
    }
    ASSERT_TRUE(Settle(IdleTime::Run));
    EXPECT_EQ(editor->m_pSpecialCharDlg, palette);
    palette->Close();
    EXPECT_EQ(editor->m_pSpecialCharDlg, nullptr);
    ASSERT_TRUE(
        PumpUntilIdle("the palette closed", [] { return Windows<CMMSSpecialCharDlg>().empty(); }));

    // A new one; closing the editor takes it along.
    ASSERT_NE(OpenPalette(editor), nullptr);
    Press(editor, CMMSEditDlg::kCancelButtonId);
    EXPECT_EQ(view->m_pMMSEditDlg, nullptr);
    ASSERT_TRUE(
        PumpUntilIdle("the palette closed", [] { return Windows<CMMSSpecialCharDlg>().empty(); }));
    EXPECT_TRUE(Windows<CMMSEditDlg>().empty());

    // The next editor opens a palette of its own.
    CMMSEditDlg* next = OpenMmsEditor();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_pSpecialCharDlg, nullptr);
    CMMSSpecialCharDlg* again = OpenPalette(next);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_pOwner, next);
    ClickSymbol(again, 1);
    EXPECT_EQ(Value(next->m_pView->m_editBody), "＼");
}

}  // namespace
}  // namespace pellora::test
