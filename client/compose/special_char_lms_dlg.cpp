/*
 * Points the LMS palette at its editor's body text; without an owner it has no target.
 */
#include "client/compose/special_char_lms_dlg.h"

#include "client/compose/lms_edit_dlg.h"

namespace pellora {

CLMSSpecialCharDlg::CLMSSpecialCharDlg() : EditorSpecialCharPalette(kTemplateId) {}

wxTextCtrl* CLMSSpecialCharDlg::TargetText() const {
    return m_pOwner ? m_pOwner->m_editBody : nullptr;
}

}  // namespace pellora
