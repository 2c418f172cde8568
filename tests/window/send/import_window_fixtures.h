#pragma once
// Shared pieces of the import window tests: running a dialog modally, and a workbook import
// whose sheet chooser is the real dialog.

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <string>

#include "client/recipients/excel_import.h"
#include "client/recipients/sheet_select_dlg.h"
#include "tests/support/send/import_fixtures.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {

// Runs a dialog modally; steps run inside its loop. A dialog still open after the wait bound
// fails.
inline int RunModal(wxDialog& dialog, const std::function<void()>& steps) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ADD_FAILURE() << "the dialog did not end";
        dialog.EndModal(wxID_ABORT);
    });
    guard.StartOnce(static_cast<int>(test::kWaitBound.count()));
    dialog.CallAfter(steps);
    return dialog.ShowModal();
}

/// A 25-sheet workbook and a view for imports whose sheet chooser is the real dialog.
class SheetChooserWindowTest : public ::testing::Test {
  protected:
    SheetChooserWindowTest() {
        std::vector<std::string> names = {"수신자", "빈시트", "한칸"};
        for (int n = 4; n <= 25; ++n) names.push_back("시트" + std::to_string(n));
        book = dir.File("list.xlsx");
        WriteXlsx(book, names, {{{"hong", "1012345678"}}, {}, {{"x"}}});
    }

    // The workbook import with the real chooser; steps run while it is shown.
    int Import(const std::function<void(CSheetSelectDlg&)>& steps) {
        int result = -1;
        ExcelImport importer(view.target, WorkbookMembers{names, count, sheet, path, name});
        importer.ImportWorkbook(book, [&] {
            CSheetSelectDlg dlg;
            dlg.SetOwner(SheetChoice{names, count, sheet, view.form.m_strSheetName});
            result = RunModal(dlg, [&] { steps(dlg); });
            return result == wxID_OK;
        });
        return result;
    }

    TempFolder dir;
    FakeView view;
    std::string book;
    std::array<std::string, 20> names{};
    int count = 0, sheet = 0;
    std::string path, name;
};  // namespace pellora::test

}  // namespace pellora::test
