// The sheet chooser and the number-entry pop-up on the display.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "client/recipients/excel_import.h"
#include "client/recipients/number_handover.h"
#include "client/recipients/phone_input_dlg.h"
#include "client/recipients/sheet_select_dlg.h"
#include "import_window_fixtures.h"
#include "platform/cp949.h"
#include "tests/support/send/import_fixtures.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/wx/list_double_click.h"

namespace pellora {
namespace {

using test::Cp;
using test::DoubleClickListItem;
using test::RunModal;
using test::SheetChooserWindowTest;

// The workbook has 25 sheets, but the chooser lists only the first 20; a double click on list
// index 2 picks sheet 3, one past the index, and loads that sheet into the grid with no message
// box.
TEST_F(SheetChooserWindowTest, OffersTheFirstTwentyOfTwentyFiveSheets) {
    const int result = Import([](CSheetSelectDlg& dlg) {
        wxListBox* list = dlg.SheetList();
        EXPECT_EQ(list->GetId(), CSheetSelectDlg::kSheetListId);
        EXPECT_EQ(dlg.GetTitle().utf8_string(), "사용하실 엑셀시트를 선택하세요");
        ASSERT_EQ(list->GetCount(), 20u);
        EXPECT_EQ(list->GetString(0).utf8_string(), "수신자");
        EXPECT_EQ(list->GetString(19).utf8_string(), "시트20");
        // A mouse double click on the third name, as the toolkit reports it.
        DoubleClickListItem(list, 2);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(sheet, 3);
    EXPECT_EQ(view.form.m_strSheetName, Cp("한칸"));
    // The form's sheet list holds 21 entries against the dialog's 20; the message treats them as
    // the same 20 names.
    EXPECT_EQ(view.form.m_comboSheet.items.size(), 21u) << "the sheet list offers the same 20";
    EXPECT_EQ(view.form.m_comboSheet.selection, 3);
    ASSERT_EQ(view.grid.RowCount(), 2);
    EXPECT_EQ(view.Cell(1, 1), "x");
    EXPECT_TRUE(view.boxes.Boxes().empty());
}

// Enter and Esc cancel the chooser, also with a name selected; the owner's choice stays.
TEST_F(SheetChooserWindowTest, EnterAndEscCancel) {
    // Each key gets a fresh run: the boxes are cleared, the owner is marked, and sheet is reset to
    // 0, so a nonzero value or a missing mark afterwards would show the cancelled chooser changed
    // them.
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        SCOPED_TRACE(key == WXK_RETURN ? "Enter" : "Esc");
        view.boxes.Clear();
        view.Mark();
        sheet = 0;
        const int result = Import([key](CSheetSelectDlg& dlg) {
            wxListBox* list = dlg.SheetList();
            list->SetSelection(1);
            list->SetFocus();
            // Sent as a char hook to the dialog's handler, so the dialog sees the key before the
            // focused list does.
            wxKeyEvent press(wxEVT_CHAR_HOOK);
            press.m_keyCode = key;
            press.SetEventObject(list);
            dlg.GetEventHandler()->ProcessEvent(press);
        });
        EXPECT_EQ(result, wxID_CANCEL) << key;
        EXPECT_EQ(sheet, 0) << key;
        EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"취소 되었습니다."}) << key;
        EXPECT_TRUE(view.Marked()) << key;
    }
}

TEST(PhoneInputWindowTest, PlacedBelowTheButtonAndHandsOverTypedLines) {
    std::string numbers = "old";
    CPhoneInputDlg dlg(numbers);
    // The dialog lands at the screen point (140, 120): the left edge is 100 plus 40, and the top
    // is 120.
    dlg.SetPosition(100, 120, 40);
    const int result = RunModal(dlg, [&] {
        EXPECT_EQ(dlg.GetScreenPosition(), wxPoint(140, 120));
        EXPECT_EQ(dlg.GetSize(), wxSize(310, 270));
        EXPECT_EQ(dlg.GetTitle(), wxString());
        wxTextCtrl* edit = dlg.Edit();
        ASSERT_EQ(edit->GetId(), CPhoneInputDlg::kEditId);
        EXPECT_TRUE(edit->IsMultiLine());
        ASSERT_TRUE(test::PumpUntil("the edit shown", [&] { return edit->IsShownOnScreen(); }));

        // Characters the edit takes: digits, and keys that are no characters.
        auto typed = [&](int unicode, int keyCode) {
            wxKeyEvent ch(wxEVT_CHAR);
            ch.m_uniChar = unicode;
            ch.m_keyCode = keyCode;
            ch.SetEventObject(edit);
            // ProcessEvent is false when the handler skipped the character, so true here means the
            // edit takes it as typed.
            return !edit->GetEventHandler()->ProcessEvent(ch);  // skipped: typed normally
        };
        EXPECT_TRUE(typed('7', '7'));
        EXPECT_FALSE(typed('a', 'a'));
        EXPECT_FALSE(typed('-', '-'));
        // A Hangul syllable comes with a Unicode value and no key code; the edit refuses it just
        // like a letter or a minus.
        EXPECT_FALSE(typed(0xAC00, WXK_NONE)) << "가";
        EXPECT_TRUE(typed(WXK_RETURN, WXK_RETURN));
        EXPECT_TRUE(typed(WXK_BACK, WXK_BACK));
        EXPECT_TRUE(typed(WXK_NONE, WXK_LEFT));

        // Esc is ignored, so is Enter away from the edit.
        auto hook = [&](wxWindow* from, int key) {
            wxKeyEvent press(wxEVT_CHAR_HOOK);
            press.m_keyCode = key;
            press.SetEventObject(from);
            dlg.GetEventHandler()->ProcessEvent(press);
            // A skipped hook means the dialog let the key go on, as when Enter in the edit makes a
            // new line.
            return press.GetSkipped();
        };
        EXPECT_FALSE(hook(edit, WXK_ESCAPE));
        dlg.FindWindow(wxID_CANCEL)->SetFocus();
        EXPECT_FALSE(hook(dlg.FindWindow(wxID_CANCEL), WXK_RETURN));
        edit->SetFocus();
        EXPECT_TRUE(hook(edit, WXK_RETURN)) << "Enter in the edit makes a new line";
        // Neither Esc nor Enter on the Cancel button ended the modal run.
        EXPECT_TRUE(dlg.IsModal());

        // The text holds an empty middle line; on OK each LF comes back as CR LF, giving three
        // lines in numbers.
        edit->ChangeValue("01011112222\n\n01033334444");
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(dlg.FindWindow(wxID_OK));
        dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(numbers, "01011112222\r\n\r\n01033334444") << "one number per line, CR LF";

    test::FakeView view;
    // The handed-over text makes a grid of three rows, with the second typed number in Cell(2, 1).
    ASSERT_TRUE(NumberHandover::ImportTypedNumbers(view.target, numbers));
    ASSERT_EQ(view.grid.RowCount(), 3);
    EXPECT_EQ(view.Cell(2, 1), "01033334444");
}

TEST(PhoneInputWindowTest, CancelLeavesTheNumbers) {
    std::string numbers = "kept";
    CPhoneInputDlg dlg(numbers);
    // The edit is changed before Cancel, yet the caller's string keeps "kept", so the dialog
    // writes back only on OK.
    const int result = RunModal(dlg, [&] {
        dlg.Edit()->ChangeValue("0101");
        wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
        dlg.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(numbers, "kept");
}

}  // namespace
}  // namespace pellora
