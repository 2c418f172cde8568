// The LMS editor as the main view opens it: timers, placeholders, cuts, keys and closing.
#include <gtest/gtest.h>

#include "client/compose/lms_texts.h"
#include "lms_editor_fixture.h"
#include "platform/cp949.h"

namespace pellora::test {
namespace {

using LmsEditorWindow = LmsEditorFixture;

TEST_F(LmsEditorWindow, OpensOnceWithItsTemplateAndTimerOneResetsIt) {
    ChooseType(view_id::kTypeLms);
    auto* editor = dynamic_cast<CLMSEditDlg*>(view->m_pLMSEditDlg);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->GetTitle().utf8_string(), ":::: LMS 문자 편집창");
    // Right after opening, the counter reads "Byte"; once timer 1 has run it reads "byte", and the
    // wait below keys on that change of case.
    EXPECT_EQ(editor->CounterText(), "0 / 2000 Byte");
    EXPECT_EQ(Value(editor->m_editTitle), " 제목... ");
    EXPECT_EQ(Value(editor->m_editBody), " 내용... ");
    // A focus right after opening is undone by timer 1.
    Focus(editor->m_editTitle);
    EXPECT_TRUE(editor->TitleEdited());
    // The counter's new text is the sign that timer 1 ran, and by then it has taken back the
    // edited state the focus gave the title and put the placeholder back.
    ASSERT_TRUE(PumpUntil("the counter shows \"0 / 2000 byte\"",
                          [editor] { return editor->CounterText() == "0 / 2000 byte"; }));
    EXPECT_FALSE(editor->TitleEdited());
    EXPECT_EQ(Value(editor->m_editTitle), " 제목... ");

    // The first keystroke into a placeholder clears it, as its focus would.
    wxKeyEvent key(wxEVT_CHAR);
    // The char event goes straight to the title with no focus event before it, so the clearing
    // comes from the key handler alone.
    key.m_keyCode = 'a';
    key.m_uniChar = 'a';
    key.SetEventObject(editor->m_editTitle);
    editor->m_editTitle->ProcessWindowEvent(key);
    EXPECT_TRUE(editor->TitleEdited());
    EXPECT_EQ(Value(editor->m_editTitle), "");
    // Only the control the key went to leaves its placeholder; the body is untouched.
    EXPECT_FALSE(editor->BodyEdited());

    // LMS again only brings it to the front.
    ChooseType(view_id::kTypeLms);
    // Choosing LMS a second time keeps the same editor and runs no reset.
    EXPECT_EQ(view->m_pLMSEditDlg, editor);
    EXPECT_EQ(view->resets, 0);
}

TEST_F(LmsEditorWindow, TypingCountsAndCutsThenResetRestoresThePlaceholders) {
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Focus(editor->m_editBody);
    EXPECT_EQ(Value(editor->m_editBody), "");
    std::string lines;
    for (int i = 0; i < 10; ++i) lines += "x\n";
    // The counter counts a line break as one byte, so these 10 x, 10 breaks and 1990 y make 2010
    // and are cut to 2000. The body's text keeps CR LF breaks, so 10 x, 20 break bytes and 1980 y
    // give 2010 bytes.
    Type(editor->m_editBody, lines + std::string(1990, 'y'));
    EXPECT_EQ(editor->CounterText(), "2000 / 2000 byte");
    EXPECT_EQ(editor->BodyText().size(), 2010u);  // CR LF line breaks
    // At the limit, a further character changes neither the text nor the counter.
    Type(editor->m_editBody, "z");
    EXPECT_EQ(editor->BodyText().size(), 2010u);
    EXPECT_EQ(editor->CounterText(), "2000 / 2000 byte");

    Focus(editor->m_editTitle);
    // With 63 bytes in, the two-byte 가 does not fit and is dropped whole, but the one-byte u does
    // fit.
    Type(editor->m_editTitle, std::string(63, 't') + "가");
    EXPECT_EQ(Value(editor->m_editTitle), std::string(63, 't'));  // no half character
    Type(editor->m_editTitle, "u");
    EXPECT_EQ(Value(editor->m_editTitle), std::string(63, 't') + "u");
    // The title's bytes are not part of the body's counter.
    EXPECT_EQ(editor->CounterText(), "2000 / 2000 byte");

    Press(editor, CLMSEditDlg::kResetButtonId);
    EXPECT_EQ(Value(editor->m_editTitle), " 제목... ");
    EXPECT_EQ(Value(editor->m_editBody), " 내용... ");
    EXPECT_EQ(editor->CounterText(), "0 / 2000 byte");
    EXPECT_FALSE(editor->TitleEdited());
    EXPECT_FALSE(editor->BodyEdited());
}

TEST_F(LmsEditorWindow, EnterOutsideTheBodyAndEscNeverClose) {
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // Each key reaches the editor as a char hook event coming from the title; none of them may
    // close or reset it.
    for (int key : {WXK_ESCAPE, WXK_RETURN, WXK_NUMPAD_ENTER}) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(editor->m_editTitle);
        editor->ProcessWindowEvent(event);
    }
    // Idle processing runs so that any close queued by a key would already have taken place.
    ASSERT_TRUE(Settle(IdleTime::Run));
    EXPECT_EQ(view->m_pLMSEditDlg, editor);
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(view->resets, 0);
}

TEST_F(LmsEditorWindow, EveryWayOfClosingSetsTheViewBackToSmsOnce) {
    // 취소, the close box, and the view choosing SMS or MMS: the editor's final destruction
    // always runs ResetToSms; MMS is chosen after it.
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        // Zeroing resets each round means each way must run exactly one reset.
        view->resets = 0;
        CLMSEditDlg* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        // The pointer is kept only to look it up among the top-level windows after the editor is
        // gone.
        wxWindow* window = editor;
        if (way == 0) Press(editor, CLMSEditDlg::kCancelButtonId);
        if (way == 1) editor->Close();
        if (way == 2) ChooseType(view_id::kTypeSms);
        if (way == 3) ChooseType(view_id::kTypeMms);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(view->resets, 1);
        EXPECT_EQ(view->m_pLMSEditDlg, nullptr);
        // The window goes when the toolkit next deletes what was destroyed.
        EXPECT_TRUE(PumpUntilIdle("the editor window gone",
                                  [window] { return !wxTopLevelWindows.Find(window); }));
        const int type = way == 3 ? view_id::kTypeMms : view_id::kTypeSms;
        // m_nMsgType is 2 after MMS and 0 after SMS, and the matching radio button is checked.
        EXPECT_EQ(view->m_nMsgType, way == 3 ? 2 : 0);
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(view->FindWindow(type))->GetValue());
    }
}

TEST_F(LmsEditorWindow, LoadAndPaletteGoThroughTheirServices) {
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    int runs = 0;
    // The first run returns false with nothing put; the second fills the title and body through
    // PutMessage.
    savedBox = [&runs](CLMSEditDlg& e) {
        ++runs;
        if (runs == 1) return false;  // closed without a choice
        e.PutMessage(cp949::FromUtf8("저장 제목"), cp949::FromUtf8("줄1\n줄2"));
        return true;
    };
    // While logged out, the load button shows the login box and never runs the service.
    Press(editor, CLMSEditDlg::kLoadButtonId);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "로그인이 되어 있지 않습니다.");
    EXPECT_EQ(runs, 0);

    state.m_bLogin = true;
    Press(editor, CLMSEditDlg::kLoadButtonId);
    EXPECT_EQ(runs, 1);
    // A load closed without a choice leaves both placeholders in place.
    EXPECT_FALSE(editor->TitleEdited());
    EXPECT_FALSE(editor->BodyEdited());
    Press(editor, CLMSEditDlg::kLoadButtonId);
    EXPECT_TRUE(editor->TitleEdited());
    EXPECT_TRUE(editor->BodyEdited());
    EXPECT_EQ(editor->TitleText(), cp949::FromUtf8("저장 제목"));
    EXPECT_EQ(editor->BodyText(), cp949::FromUtf8("줄1\r\n줄2"));
    // 줄1 and 줄2 are three CP949 bytes each, and the break counts one: 3 + 1 + 3 = 7.
    EXPECT_EQ(editor->CounterText(), "7 / 2000 byte");
    // The loaded body is shown in the edited colour, not in the placeholder's.
    wxTextAttr shown;
    // Position 1 lies inside the loaded text; black is the edited colour.
    ASSERT_TRUE(editor->m_editBody->GetStyle(1, shown));
    EXPECT_EQ(shown.GetTextColour().GetAsString(wxC2S_HTML_SYNTAX), "#000000");

    // The fake counts BringToFront calls, so the second press must bring the one palette forward
    // instead of making another.
    struct FakePalette : ViewPopup {
        void BringToFront() override { ++fronts; }
        void DestroyPopup() override {}
        int fronts = 0;
    } fake;
    int made = 0;
    palette = [&](CLMSEditDlg&) -> ViewPopup* {
        ++made;
        return &fake;
    };
    Press(editor, CLMSEditDlg::kSpecialCharButtonId);
    Press(editor, CLMSEditDlg::kSpecialCharButtonId);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fake.fronts, 1);
    // Reporting the palette closed clears the editor's pointer to it.
    editor->SpecialCharClosed(&fake);
    EXPECT_EQ(editor->m_pSpecialCharDlg, nullptr);
}

}  // namespace
}  // namespace pellora::test
