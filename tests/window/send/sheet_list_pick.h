#pragma once
// Answers the next sheet chooser of a workbook import as a user would: double clicks a sheet in
// its list once the list offers the workbook's sheets.

#include <wx/timer.h>

#include <string>
#include <vector>

#include "client/recipients/sheet_select_dlg.h"
#include "tests/support/wx/list_double_click.h"

namespace pellora::test {

/// While it lives, the first sheet chooser shown modally with sheets in its list gets item
/// index of the list double clicked.
class SheetListPick : public wxEvtHandler {
  public:
    explicit SheetListPick(int index = 0) : m_index(index), m_timer(this) {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(20);
    }
    ~SheetListPick() override { m_timer.Stop(); }

    /// A sheet was double clicked.
    bool Picked() const { return m_picked; }
    /// The sheet names the list offered (UTF-8), in order.
    const std::vector<std::string>& Offered() const { return m_offered; }

  private:
    void Tick() {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dlg = dynamic_cast<CSheetSelectDlg*>(top);
            if (!dlg || !dlg->IsModal() || dlg->SheetList()->GetCount() == 0) continue;
            m_timer.Stop();
            for (const wxString& name : dlg->SheetList()->GetStrings())
                m_offered.push_back(name.utf8_string());
            m_picked = true;
            DoubleClickListItem(dlg->SheetList(), m_index);
            return;
        }
    }

    int m_index;
    wxTimer m_timer;
    bool m_picked = false;
    std::vector<std::string> m_offered;
};

}  // namespace pellora::test
