/*
 * Sends the SMS palette's symbols to its main-view owner's SMS text, and tells that owner once
 * when the palette goes away.
 */
#include "client/compose/special_char_sms_dlg.h"

#include "client/view/main_view_host.h"

namespace pellora {

CSMSSpecialCharDlg::CSMSSpecialCharDlg() : SpecialCharPalette(kTemplateId) {}

void CSMSSpecialCharDlg::TypeSymbol(const std::string& cp949Symbol) {
    if (m_pOwner) m_pOwner->TypeIntoSmsText(cp949Symbol);
}

void CSMSSpecialCharDlg::OwnerClosed() {
    MainViewHost* owner = m_pOwner;
    // Cleared before PopupClosed runs, so nothing the palette does afterwards reaches the owner.
    m_pOwner = nullptr;
    if (owner) owner->PopupClosed(this);
}

}  // namespace pellora
