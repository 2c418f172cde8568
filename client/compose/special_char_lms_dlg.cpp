#include "client/compose/special_char_lms_dlg.h"

#include "client/compose/lms_edit_dlg.h"

namespace pellora {

CLMSSpecialCharDlg::CLMSSpecialCharDlg() : SpecialCharPalette(kTemplateId) {}

void CLMSSpecialCharDlg::ClearPlaceholder() {
    if (m_pOwner) m_pOwner->ClearBodyPlaceholder();
}

wxTextCtrl* CLMSSpecialCharDlg::TargetText() const {
    return m_pOwner ? m_pOwner->m_editBody : nullptr;
}

void CLMSSpecialCharDlg::OwnerClosed() {
    CLMSEditDlg* owner = m_pOwner;
    m_pOwner = nullptr;
    if (owner) owner->SpecialCharClosed(this);
}

}  // namespace pellora
