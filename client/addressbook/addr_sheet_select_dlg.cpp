/*
 * Connects the sheet chooser to an add-entries dialog: the base dialog gets the owner's sheet
 * names, count and index, and this dialog keeps the chosen name.
 */
#include "client/addressbook/addr_sheet_select_dlg.h"

#include "client/addressbook/addr_entry_dlg.h"
#include "client/addressbook/addr_texts.h"

namespace pellora {

CAddrSheetSelectDlg::CAddrSheetSelectDlg(wxWindow* parent)
    : CSheetSelectDlg(parent, kTemplateId, addr_texts::kSheetCaption, wxSize(116, 90)) {}

void CAddrSheetSelectDlg::SetOwner(CAddrEntryDlg* owner) {
    // With a null owner the base's SetOwner is never called.
    if (owner == nullptr) return;
    CSheetSelectDlg::SetOwner(SheetChoice{owner->m_szSheetNames, owner->m_nSheetCount,
                                          owner->m_nSheetIndex, m_strChosenName});
}

}  // namespace pellora
