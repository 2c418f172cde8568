// The MMS editor opened and closed through the main view; picture slots filled through the file
// dialog and by dropping; the body edit's growth, counter and reset.
#include <gtest/gtest.h>

#include "client/compose/picture_statics.h"
#include "mms_editor_fixture.h"
#include "platform/cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora::test {
namespace {

using MmsEditor = MmsEditorFixture;

// The three picture slots are stacked 148 pixels apart above the body edit, and the pane's scroll
// height is the body's top plus its height.
TEST_F(MmsEditor, OpensWithItsPlaceholdersAndClosesThroughTheView) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle().utf8_string(), ":::: MMS 문자 편집창");
    EXPECT_EQ(editor->m_editTitle->GetValue().utf8_string(), " 제목... ");
    CMMSSendView* pane = editor->m_pView;
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->m_editBody->GetValue().utf8_string(), " 내용... ");
    EXPECT_FALSE(editor->TitleEdited());
    EXPECT_FALSE(editor->BodyEdited());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(pane->m_pPicture[i], nullptr);
        // Slot ids run 30000, 30001, 30002.
        EXPECT_EQ(pane->m_pPicture[i]->GetId(), 30000 + i);
        EXPECT_EQ(pane->m_pPicture[i]->GetPosition(), wxPoint(1, 148 * i));
        EXPECT_EQ(pane->m_pPicture[i]->GetRect().GetSize(), wxSize(173, 148));
        EXPECT_TRUE(pane->m_pPicture[i]->IsReady()) << "placeholder in slot " << i;
        // An empty slot's menu holds a single command.
        EXPECT_EQ(pane->SlotMenuCommands(i).size(), 1u);
    }
    // The body starts right below the three slots: 3 × 148 = 444.
    EXPECT_EQ(pane->m_editBody->GetPosition(), wxPoint(1, 444));
    EXPECT_EQ(pane->m_editBody->GetSize(), wxSize(173, 560));
    // 444 + 560 = 1004.
    EXPECT_EQ(pane->ScrollHeight(), 1004);
    EXPECT_EQ(editor->PictureSlots()[0].path, "");

    // 취소 closes it and the view is back at SMS.
    Press(editor, CMMSEditDlg::kCancelButtonId);
    // The view clears its pointer only after pending events run, so the test pumps until it is
    // null.
    ASSERT_TRUE(PumpUntil("the editor closed", [this] { return view->m_pMMSEditDlg == nullptr; }));
    EXPECT_EQ(view->m_pMMSEditDlg, nullptr);
    // 취소 made the view reset to SMS exactly once, and the message type is back to 0.
    EXPECT_EQ(view->resets, 1);
    EXPECT_EQ(view->m_nMsgType, 0);

    // Another message type closes it too, once.
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // Choosing LMS closes the MMS editor; resets goes from 1 to 2, so closing this way adds only
    // one reset.
    ChooseType(view_id::kTypeLms);
    ASSERT_TRUE(PumpUntil("the editor closed", [this] { return view->m_pMMSEditDlg == nullptr; }));
    EXPECT_EQ(view->m_pMMSEditDlg, nullptr);
    EXPECT_EQ(view->resets, 2);
}

// The cases run in order and each depends on the slots the earlier ones filled, so slot 1 and slot
// 2 are refused until the slots before them hold a picture.
TEST_F(MmsEditor, TheFileDialogFillsTheSlotsInOrder) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    const std::string first = folder.Write("first.JPG", JpegOf(40, 30));
    const std::string second = folder.Write("second.jpeg", JpegOf(20, 50));
    const std::string third = folder.Write("third.jpg", JpegOf(300, 300));
    const std::string mixed = folder.Write("mixed.Jpg", JpegOf(10, 10));

    struct Case {
        int slot;
        std::optional<std::string> answer;
        const char* box;  // nullptr: no box
        bool fills;
    };
    // ".JPG" and ".jpeg" are accepted but ".Jpg" is refused, and an empty path gets the same box
    // as a missing file.
    const Case cases[] = {
        {1, second, "그림화일을 순서대로 선택하세요.!", false},
        {0, std::nullopt, nullptr, false},  // cancel
        {0, std::string(), "화일경로가 존재하지 않습니다.", false},
        {0, folder.File("missing.jpg"), "화일경로가 존재하지 않습니다.", false},
        {0, mixed, "지원하지 않는 그림파일 입니다.", false},
        {0, first, nullptr, true},
        {2, third, "그림화일을 순서대로 선택하세요.!", false},
        {1, second, nullptr, true},
        {2, third, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "slot " << c.slot << ", " << c.answer.value_or("<cancel>"));
        // Counts and slots taken before the case, so a refused case can be shown to change
        // nothing.
        const std::size_t before = boxes.Boxes().size();
        const auto slotsBefore = editor->PictureSlots();
        if (c.answer) {
            chooser.Answer(*c.answer);
        } else {
            chooser.Cancel();
        }
        // On an empty slot the menu's first command opens the file dialog.
        pane->OnMenuCommand(pane->SlotMenuCommands(c.slot).front());
        const std::string path = c.answer.value_or("<cancel>");
        if (c.box) {
            ASSERT_EQ(boxes.Boxes().size(), before + 1) << path;
            EXPECT_EQ(boxes.Boxes().back().text, c.box);
            EXPECT_EQ(boxes.Boxes().back().icon, BoxIcon::Error);
            EXPECT_EQ(boxes.Boxes().back().caption, "알림");
            // Boxes from the slots are owned by the pane, not by the editor.
            EXPECT_EQ(boxes.Boxes().back().window, WxOwnerWindow::Of(pane));
        } else {
            EXPECT_EQ(boxes.Boxes().size(), before) << path;
        }
        if (c.fills) {
            EXPECT_EQ(editor->PictureSlots()[c.slot].path, path);
        } else {
            EXPECT_EQ(editor->PictureSlots()[c.slot].path, slotsBefore[c.slot].path) << path;
        }
    }
    // The filter lists the extensions in two cases and the patterns are matched as written, so
    // ".Jpg" matches neither.
    EXPECT_EQ(chooser.asked.front().filter,
              "JPG화일 (*.jpg)|*.jpg;*.jpeg;*.JPG;*.JPEG|All Files(*.*)|*.*");
    EXPECT_EQ(chooser.asked.front().patternCase, PatternCase::AsWritten);
    const auto slots = editor->PictureSlots();
    // The stored width and height are those of each JPEG.
    EXPECT_EQ(slots[0].width, 40);
    EXPECT_EQ(slots[0].height, 30);
    EXPECT_EQ(slots[1].width, 20);
    EXPECT_EQ(slots[1].height, 50);
    EXPECT_EQ(slots[2].width, 300);

    // 원사이즈보기 on a filled slot; 그림삭제 of slot 1 leaves the others where they are.
    ASSERT_EQ(pane->SlotMenuCommands(0), (std::vector<int>{32801, 32802, 32803}));
    // The viewer receives second, the file in slot index 1.
    pane->OnMenuCommand(32806);
    EXPECT_EQ(viewed, std::vector<std::string>{second});
    // Removing slot index 0 clears its path and size but does not shift slots 1 and 2 up.
    pane->OnMenuCommand(32803);
    EXPECT_EQ(editor->PictureSlots()[0].path, "");
    EXPECT_EQ(editor->PictureSlots()[0].width, 0);
    EXPECT_EQ(editor->PictureSlots()[1].path, second);
    EXPECT_EQ(editor->PictureSlots()[2].path, third);
    // The emptied slot's menu has one command again and its placeholder is back.
    EXPECT_EQ(pane->SlotMenuCommands(0), std::vector<int>{32804});
    EXPECT_TRUE(pane->m_pPicture[0]->IsReady());

    // 초기화 empties every slot and brings the placeholders back.
    Focus(editor->m_editTitle);
    Type(editor->m_editTitle, "제목");
    Focus(pane->m_editBody);
    Type(pane->m_editBody, "본문");
    // 초기화 clears every slot and brings back both placeholders, both edited flags and a zero
    // counter, even after typing into both fields.
    Press(editor, CMMSEditDlg::kResetButtonId);
    for (const PictureSlot& slot : editor->PictureSlots()) {
        EXPECT_EQ(slot.path, "");
        EXPECT_EQ(slot.width + slot.height, 0);
    }
    EXPECT_EQ(editor->m_editTitle->GetValue().utf8_string(), " 제목... ");
    EXPECT_EQ(pane->m_editBody->GetValue().utf8_string(), " 내용... ");
    EXPECT_FALSE(editor->TitleEdited());
    EXPECT_FALSE(editor->BodyEdited());
    EXPECT_EQ(editor->CounterText(), "0 / 2000 byte");
}

// Drops are checked in order: a missing target or an empty list is ignored silently, and the wrong
// target, several files, an empty name, a ".Jpg" name and an out-of-order slot each give one box.
TEST_F(MmsEditor, DropsAreTestedByTheirWholePath) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    const std::string inJpgFolder = folder.Write("pics.jpg/photo.png", JpegOf(12, 12));
    const std::string capital = folder.Write("b.JPEG", JpegOf(12, 12));
    const std::string mixed = folder.Write("c.Jpg", JpegOf(12, 12));
    wxWindow* slot1 = pane->m_pPicture[0];
    wxWindow* slot2 = pane->m_pPicture[1];

    struct Case {
        wxWindow* target;
        std::vector<std::string> files;
        const char* box;
        int filledSlot;  // -1: nothing filled
    };
    // The inJpgFolder case is a .png file inside a folder named pics.jpg, and it is accepted, so
    // the check reads the whole path.
    const Case cases[] = {
        {nullptr, {capital}, nullptr, -1},
        {pane->m_editBody, {capital}, "Drag&drop 위치가 잘못되었습니다.!", -1},
        {slot1, {}, nullptr, -1},
        {slot1, {capital, mixed}, "한개의 파일만 선택해 주세요.!", -1},
        {slot1, {""}, "파일명 오류입니다.!", -1},
        {slot1, {mixed}, "jpg 그림파일만 지원합니다.!", -1},
        {slot2, {capital}, "그림화일을 순서대로 선택하세요.!", -1},
        {slot1, {inJpgFolder}, nullptr, 0},
        {slot2, {capital}, nullptr, 1},
    };
    for (const Case& c : cases) {
        // The case's index, taken from its address within cases.
        SCOPED_TRACE(::testing::Message() << "drop " << (&c - &cases[0]));
        const std::size_t before = boxes.Boxes().size();
        pane->OnDropFiles(c.target, c.files);
        if (c.box) {
            ASSERT_EQ(boxes.Boxes().size(), before + 1);
            EXPECT_EQ(boxes.Boxes().back().text, c.box);
        } else {
            EXPECT_EQ(boxes.Boxes().size(), before);
        }
        if (c.filledSlot >= 0) {
            // The filled slot holds exactly the dropped path.
            EXPECT_EQ(editor->PictureSlots()[c.filledSlot].path, c.files.front());
        }
    }
    EXPECT_EQ(editor->PictureSlots()[0].width, 12);
    // No case drops into slot index 2.
    EXPECT_EQ(editor->PictureSlots()[2].path, "");
}

// Focusing the body clears its placeholder and marks it edited; the body grows only after its
// lines pass its 560-pixel height.
TEST_F(MmsEditor, TheBodyGrowsOnceItsLinesPassItsHeightAndCountsOnFocus) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    CMMSBodyEdit* body = pane->m_editBody;
    Focus(body);
    EXPECT_EQ(body->GetValue(), "");
    EXPECT_TRUE(editor->BodyEdited());
    EXPECT_EQ(editor->CounterText(), "0 / 2000 byte");

    // The lines of the edit's font and two more fill its first 560 pixels at most.
    const int h = body->LineHeight();
    ASSERT_GT(h, 0);
    // One line height h is reserved twice; with h = 16 this gives 560 / 16 − 2 = 33 lines, which
    // still fit.
    const int fitting = 560 / h - 2;
    std::string lines = "1";
    for (int i = 2; i <= fitting; ++i) lines += "\n" + std::to_string(i);
    Type(body, lines);
    EXPECT_EQ(body->GetNumberOfLines(), fitting);
    // At that count the edit and the scroll height are unchanged.
    EXPECT_EQ(body->GetSize(), wxSize(173, 560));
    EXPECT_EQ(pane->ScrollHeight(), 1004);
    Type(body, "\nnext");
    // One more line makes fitting + 1 lines plus the two spare ones, so height is (fitting + 3) ×
    // h; with h = 16 and 33 lines, 36 × 16 = 576.
    EXPECT_EQ(body->GetSize(), wxSize(173, (fitting + 3) * h));
    // The scroll height follows the body: its top at 444 plus its new height.
    EXPECT_EQ(pane->ScrollHeight(), 444 + (fitting + 3) * h);
    EXPECT_EQ(body->GetPosition().x, 1);
    // Each of the CR LF pairs counts one byte.
    const std::size_t bytes = editor->BodyText().size() - static_cast<std::size_t>(fitting);
    EXPECT_EQ(editor->CounterText(), std::to_string(bytes) + " / 2000 byte");
    // The caret on the last line is kept in view.
    EXPECT_GT(pane->ScrollY(), 0);

    // A shorter text keeps the height it was given.
    body->SetValue("short");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(body->GetSize(), wxSize(173, (fitting + 3) * h));
    EXPECT_EQ(editor->CounterText(), "5 / 2000 byte");
}

// Ctrl+V grows the edit before the paste arrives, and the text change afterwards sizes it to the
// real line count.
TEST_F(MmsEditor, CtrlVMakesRoomBeforeThePasteAndTheChangeSizesTheEdit) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSBodyEdit* body = editor->m_pView->m_editBody;
    Focus(body);
    std::string lines = "1";
    for (int i = 2; i <= 40; ++i) lines += "\n" + std::to_string(i);
    bool pasted = false;
    body->Bind(wxEVT_TEXT_PASTE, [&](wxClipboardTextEvent& event) {
        pasted = true;
        // At paste time the edit already has its enlarged height of 32032 pixels.
        EXPECT_EQ(body->GetSize(), wxSize(173, 32032));
        // The clipboard's text arrives as the paste.
        event.Skip(false);
        body->WriteText(wxString::FromUTF8(lines));
    });
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'V';
    key.m_controlDown = true;
    key.SetEventObject(body);
    // Only the key-down is sent; the paste event comes from the control's handling of Ctrl+V.
    body->ProcessWindowEvent(key);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(pasted);
    EXPECT_EQ(body->GetNumberOfLines(), 40);
    const int h = body->LineHeight();
    // 40 lines plus two spare lines: 42 × h.
    EXPECT_EQ(body->GetSize(), wxSize(173, 42 * h));
    EXPECT_EQ(editor->m_pView->ScrollHeight(), 444 + 42 * h);
}

TEST_F(MmsEditor, ABodyPastTwoThousandBytesIsCutBack) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSBodyEdit* body = editor->m_pView->m_editBody;
    Focus(body);
    // In CP949, 가 takes two bytes, so 1999 + 2 = 2001 passes the limit; the whole character is
    // dropped rather than split, leaving 1999.
    Type(body, std::string(1999, 'a') + "가");
    EXPECT_TRUE(
        PumpUntil("the body cut to 1999 bytes", [&] { return editor->BodyText().size() == 1999; }));
    EXPECT_EQ(editor->CounterText(), "1999 / 2000 byte");
}

// A load through the saved box marks both fields edited and keeps the chosen text and picture;
// once logged out, 불러오기 only shows the login box.
TEST_F(MmsEditor, TheSavedBoxMarksBothFieldsEdited) {
    state.m_bLogin = true;
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const std::string picture = folder.Write("saved.jpg", JpegOf(8, 8));
    savedBox = [&](CMMSEditDlg& e) {
        // PutMessage takes CP949 text, and the line break is CR LF as the editor stores it.
        e.PutMessage(cp949::FromUtf8("저장 제목"), cp949::FromUtf8("줄1\r\n줄2"));
        e.m_pView->FillSlot(0, picture);
        return true;
    };
    Press(editor, CMMSEditDlg::kLoadButtonId);
    EXPECT_TRUE(editor->TitleEdited());
    EXPECT_TRUE(editor->BodyEdited());
    EXPECT_EQ(editor->TitleText(), cp949::FromUtf8("저장 제목"));
    EXPECT_EQ(editor->BodyText(), cp949::FromUtf8("줄1\r\n줄2"));
    EXPECT_EQ(editor->PictureSlots()[0].path, picture);

    // Logged out, the load shows only the login box; no other boxes have been recorded before it.
    state.m_bLogin = false;
    Press(editor, CMMSEditDlg::kLoadButtonId);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "로그인이 되어 있지 않습니다.");
}

}  // namespace
}  // namespace pellora::test
