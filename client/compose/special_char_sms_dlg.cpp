#include "client/compose/special_char_sms_dlg.h"

#include "client/send/pellora2_view.h"

namespace pellora {

CSMSSpecialCharDlg::CSMSSpecialCharDlg() : SpecialCharPalette(kTemplateId) {}

wxTextCtrl* CSMSSpecialCharDlg::TargetText() const {
    return m_pOwner ? m_pOwner->m_editMessage : nullptr;
}

void CSMSSpecialCharDlg::OwnerClosed() {
    CPellora2View* owner = m_pOwner;
    m_pOwner = nullptr;
    if (owner) owner->PopupClosed(this);
}

}  // namespace pellora
