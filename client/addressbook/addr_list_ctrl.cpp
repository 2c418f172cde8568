/*
 * A virtual list that stores no rows and reads each cell and tick from the AddrBook when asked.
 * SyncRowCount must follow every change to the book's row count.
 */
#include "client/addressbook/addr_list_ctrl.h"

#include "client/addressbook/addr_book_model.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {

CAddrListCtrl::CAddrListCtrl(wxWindow* parent, wxWindowID id, const AddrBook& book,
                             const wxSize& size)
    : CReportListCtrl(parent, id, wxDefaultPosition, size, wxLC_VIRTUAL | wxBORDER_SUNKEN),
      m_book(book),
      m_rowAttr(*wxBLACK, wxColour(0xFD, 0xFF, 0xC1), wxNullFont) {}

void CAddrListCtrl::SyncRowCount() {
    SetItemCount(m_book.RowCount());
    Refresh();
}

wxString CAddrListCtrl::OnGetItemText(long item, long column) const {
    // Cells are held as CP949 and converted for display on each request.
    return WxFromCp949(m_book.CellText(static_cast<int>(item), static_cast<int>(column)));
}

bool CAddrListCtrl::OnGetItemIsChecked(long item) const {
    return m_book.IsRowTicked(static_cast<int>(item));
}

wxItemAttr* CAddrListCtrl::OnGetItemAttr(long) const { return &m_rowAttr; }

}  // namespace pellora
