// Real mouse and keyboard input into the sheet chooser and the number-entry pop-up. These
// tests run alone, as the pointer and the keyboard focus are the display's.

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../import_window_fixtures.h"
#include "client/send/phone_input_dlg.h"
#include "platform/cp949.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

using test::Cp;
using test::RunModal;
using test::SheetChooserWindowTest;

TEST_F(SheetChooserWindowTest, RealDoubleClickChoosesTheSheet) {
    const int result = Import([](CSheetSelectDlg& dlg) {
        wxListBox* list = dlg.SheetList();
        ASSERT_TRUE(test::WaitShown(list));
        wxUIActionSimulator sim;
        sim.MouseMove(list->ClientToScreen(wxPoint(30, 8)));
        ASSERT_TRUE(test::Settle());
        sim.MouseDblClick();
        EXPECT_TRUE(test::PumpUntil("the chooser ended", [&] { return !dlg.IsModal(); }));
        if (dlg.IsModal()) {
            ADD_FAILURE() << "the double click did not end the chooser";
            dlg.EndModal(wxID_ABORT);
        }
    });
    EXPECT_EQ(result, wxID_OK);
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
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"취소 되었습니다."});
}

TEST(PhoneInputWindowTest, TypingWithTheKeyboard) {
    std::string numbers;
    CPhoneInputDlg dlg(numbers);
    dlg.SetPosition(50, 50, 0);
    const int result = RunModal(dlg, [&] {
        wxTextCtrl* edit = dlg.Edit();
        ASSERT_TRUE(test::WaitShown(edit));
        wxUIActionSimulator sim;
        sim.MouseMove(edit->ClientToScreen(wxPoint(20, 10)));
        sim.MouseClick();
        ASSERT_TRUE(test::PumpUntil("the edit focused by the click",
                                    [&] { return wxWindow::FindFocus() == edit; }));
        sim.Text("010a1");
        sim.Char(WXK_RETURN);
        sim.Text("02");
        sim.Char(WXK_ESCAPE);
        EXPECT_TRUE(test::PumpUntil("the typed numbers in the edit",
                                    [&] { return edit->GetValue() == "0101\n02"; }));
        ASSERT_TRUE(test::Settle());  // Esc is delivered too
        EXPECT_TRUE(dlg.IsModal()) << "Esc is ignored";
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(numbers, "0101\r\n02");
}

}  // namespace
}  // namespace pellora
