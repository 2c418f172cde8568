#pragma once
// The address book's entry list: an owner-data report list that asks the book for its cells
// and ticks, every row in black on pale yellow.

#include <wx/listctrl.h>

#include "client/widgets/report_list.h"

namespace pellora {

class AddrBook;

/// Entry list (control 1028); shows book's rows.
class CAddrListCtrl : public CReportListCtrl {
  public:
    /// The list over book (not owned; outlives the list).
    CAddrListCtrl(wxWindow* parent, wxWindowID id, const AddrBook& book, const wxSize& size);

    /// Tells the list how many rows the book has now and repaints it.
    void SyncRowCount();

  protected:
    wxString OnGetItemText(long item, long column) const override;
    bool OnGetItemIsChecked(long item) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

  private:
    const AddrBook& m_book;
    mutable wxItemAttr m_rowAttr;
};

}  // namespace pellora
