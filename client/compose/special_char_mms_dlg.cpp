/*
 * Points the MMS palette at the body edit of its owner's compose view; there is no target when
 * either the owner or its view is missing.
 */
#include "client/compose/special_char_mms_dlg.h"

#include "client/compose/mms_body_edit.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_send_view.h"

namespace pellora {

CMMSSpecialCharDlg::CMMSSpecialCharDlg() : EditorSpecialCharPalette(kTemplateId) {}

wxTextCtrl* CMMSSpecialCharDlg::TargetText() const {
    return m_pOwner && m_pOwner->m_pView ? m_pOwner->m_pView->m_editBody : nullptr;
}

}  // namespace pellora
