// Real mouse and keyboard input into the sheet chooser and the number-entry pop-up. These
// tests run alone, as the pointer and the keyboard focus are the display's.

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../import_window_fixtures.h"
#include "client/recipients/phone_input_dlg.h"
#include "platform/cp949.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

using test::Cp;
using test::RunModal;
using test::SheetChooserWindowTest;

// The fixture workbook's first sheet, "수신자", is the only one with a data row. The point (30, 8)
// lies near the top of the list, where the test expects that first row. Its double click must end
// the chooser with OK, so the import reads "hong" into cell (1, 1).
TEST_F(SheetChooserWindowTest, RealDoubleClickChoosesTheSheet) {
    const int result = Import([](CSheetSelectDlg& dlg) {
        wxListBox* list = dlg.SheetList();
        // An ASSERT here only returns from this lambda, which leaves the chooser open until
        // RunModal's guard timer ends it with wxID_ABORT.
        ASSERT_TRUE(test::WaitShown(list));
        wxUIActionSimulator sim;
        sim.MouseMove(list->ClientToScreen(wxPoint(30, 8)));
        // Settling after the move lets the pointer motion reach the display first, so the double
        // click lands on the list.
        ASSERT_TRUE(test::Settle());
        sim.MouseDblClick();
        EXPECT_TRUE(test::PumpUntil("the chooser ended", [&] { return !dlg.IsModal(); }));
        // If the wait timed out, the chooser is ended at once rather than left to RunModal's
        // guard.
        if (dlg.IsModal()) {
            ADD_FAILURE() << "the double click did not end the chooser";
            dlg.EndModal(wxID_ABORT);
        }
    });
    EXPECT_EQ(result, wxID_OK);
    // The chosen sheet is counted from 1. After a cancel it stays 0, as the next test checks.
    EXPECT_EQ(sheet, 1);
    EXPECT_EQ(view.form.m_strSheetName, Cp("수신자"));
    EXPECT_EQ(view.Cell(1, 1), "hong");
}

// The list would take Enter as choosing its row; the chooser takes it as cancelling.
TEST_F(SheetChooserWindowTest, RealEnterCancels) {
    const int result = Import([](CSheetSelectDlg& dlg) {
        wxListBox* list = dlg.SheetList();
        ASSERT_TRUE(test::WaitShown(list));
        wxUIActionSimulator sim;
        sim.MouseMove(list->ClientToScreen(wxPoint(30, 8)));
        sim.MouseClick();
        // The click gives the list the keyboard focus. Without waiting for it, the Enter below
        // could go to another control and test nothing about the list.
        ASSERT_TRUE(test::PumpUntil("the list focused by the click",
                                    [&] { return wxWindow::FindFocus() == list; }));
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(test::PumpUntil("the chooser ended", [&] { return !dlg.IsModal(); }));
        if (dlg.IsModal()) {
            ADD_FAILURE() << "Enter did not end the chooser";
            dlg.EndModal(wxID_ABORT);
        }
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(sheet, 0);
    // A cancel records one "취소 되었습니다." box with the view and chooses no sheet.
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"취소 되었습니다."});
}

// Clicks into the pop-up's edit (shown) and waits until it has the keyboard.
void ClickInto(wxTextCtrl* edit) {
    // Its ASSERTs only return from ClickInto, so each caller checks HasFatalFailure right after
    // it.
    ASSERT_TRUE(test::WaitShown(edit));
    wxUIActionSimulator sim;
    sim.MouseMove(edit->ClientToScreen(wxPoint(20, 10)));
    sim.MouseClick();
    ASSERT_TRUE(test::PumpUntil("the edit focused by the click",
                                [&] { return wxWindow::FindFocus() == edit; }));
}

TEST(PhoneInputWindowTest, TypingWithTheKeyboard) {
    std::string numbers;
    CPhoneInputDlg dlg(numbers);
    dlg.SetPosition(50, 50, 0);
    const int result = RunModal(dlg, [&] {
        wxTextCtrl* edit = dlg.Edit();
        ClickInto(edit);
        // If the click never focused the edit, the steps stop here and the guard timer ends the
        // dialog.
        if (::testing::Test::HasFatalFailure()) return;
        wxUIActionSimulator sim;
        // The edit drops the letter, so "010a1" shows as "0101". Enter then breaks the line and
        // "02" follows, giving "0101\n02".
        sim.Text("010a1");
        sim.Char(WXK_RETURN);
        sim.Text("02");
        sim.Char(WXK_ESCAPE);
        EXPECT_TRUE(test::PumpUntil("the typed numbers in the edit",
                                    [&] { return edit->GetValue() == "0101\n02"; }));
        ASSERT_TRUE(test::Settle());  // Esc is delivered too
        EXPECT_TRUE(dlg.IsModal()) << "Esc is ignored";
        // The pop-up is ended by an OK button event sent straight to the button's handler, not by
        // a real click.
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(result, wxID_OK);
    // The result takes CRLF line breaks: "0101\n02" in the edit becomes "0101\r\n02".
    EXPECT_EQ(numbers, "0101\r\n02");
}

// A paste, by either of the toolkit's keys, takes only the digits and line breaks of the
// clipboard's text, at the caret.
TEST(PhoneInputWindowTest, APasteKeepsOnlyDigitsAndLineBreaks) {
    const struct {
        const char* name;
        int key;
        int modifiers;
    } pastes[] = {{"Ctrl+V", 'v', wxMOD_CONTROL}, {"Shift+Insert", WXK_INSERT, wxMOD_SHIFT}};
    // Each paste key runs against a fresh dialog and result string, so one key's text cannot carry
    // into the other's checks.
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        std::string numbers;
        CPhoneInputDlg dlg(numbers);
        dlg.SetPosition(50, 50, 0);
        const int result = RunModal(dlg, [&] {
            wxTextCtrl* edit = dlg.Edit();
            // The clipboard holds "010-1234 5678\n홍길동 02)555\r\nx". Kept are the digits
            // 01012345678, a break, 02555 and one break for the "\r\n", while "x" is dropped.
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(
                new wxTextDataObject(wxString::FromUTF8("010-1234 5678\n홍길동 02)555\r\nx")));
            wxTheClipboard->Close();
            ClickInto(edit);
            if (::testing::Test::HasFatalFailure()) return;
            wxUIActionSimulator sim;
            // The typed "9" puts the caret after it, so the expected "9010…" shows the paste goes
            // in at the caret rather than replacing the text.
            sim.Text("9");
            ASSERT_TRUE(
                test::PumpUntil("the typed digit", [&] { return edit->GetValue() == "9"; }));
            sim.Char(paste.key, paste.modifiers);
            EXPECT_TRUE(test::PumpUntil("the pasted digits", [&] {
                return edit->GetValue() == "901012345678\n02555\n";
            })) << edit->GetValue().utf8_string();
            ASSERT_TRUE(test::Settle());  // nothing more comes of the paste
            EXPECT_EQ(edit->GetValue(), "901012345678\n02555\n");
            wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
            dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(press);
        });
        EXPECT_EQ(result, wxID_OK);
        // Each break of the edit becomes CRLF in the result, so "…\n02555\n" turns into
        // "…\r\n02555\r\n".
        EXPECT_EQ(numbers, "901012345678\r\n02555\r\n");
    }
}

}  // namespace
}  // namespace pellora
