/*
 * Edits one entry of the manager. SetEntry fills the edits and keeps the old name and phone number
 * as the key the server and the cache know. OnOK cuts the texts and refuses an empty name or phone
 * number. It then posts the change under the old key, and only on success updates the entry cache
 * and the shown row, which SetEntry gave as m_nRow.
 */
#include "client/addressbook/addr_entry_edit_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_json.h"
#include "client/addressbook/addr_records.h"
#include "client/addressbook/addr_texts.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {

CAddrEntryEditDlg::CAddrEntryEditDlg(wxWindow* parent)
    : AddrChildDlg(parent, ":::: 주소록 수정하기") {
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    // Adds a label and an edit as one grid row and returns the edit so the caller can keep it.
    auto row = [&](const char* label, int id, int width) {
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition,
                                    ConvertDialogToPixels(wxSize(width, 12)));
        grid->Add(edit, 0, wxEXPAND);
        return edit;
    };
    m_name = row("1. 이 름", kNameEdit, 80);
    m_phone = row("2. 전화번호", kPhoneEdit, 80);
    m_memo = row("3. 메 모", kMemoEdit, 180);
    FinishLayout(grid, "수정");
}

wxTextCtrl* CAddrEntryEditDlg::Edit(int id) const {
    if (id == kNameEdit) return m_name;
    if (id == kPhoneEdit) return m_phone;
    if (id == kMemoEdit) return m_memo;
    return nullptr;
}

void CAddrEntryEditDlg::SetEntry(const std::string& name, const std::string& phone,
                                 const std::string& memo, const std::string& group, int row) {
    // The old copies stay fixed while the user types, so the post and UpdateEntry still find the
    // entry after the name or phone number changes.
    m_strName = m_strOldName = name;
    m_strPhone = m_strOldPhone = phone;
    m_strMemo = memo;
    m_strGroup = group;
    m_nRow = row;
    m_name->ChangeValue(WxFromCp949(name));
    m_phone->ChangeValue(WxFromCp949(phone));
    m_memo->ChangeValue(WxFromCp949(memo));
}

void CAddrEntryEditDlg::OnOK() {
    if (!m_pOwner) return;
    // Cut before posting, so the server and the cache agree.
    m_strName = CutField(EditText(m_name), addr_width::kName);
    m_strPhone = CutField(EditText(m_phone), addr_width::kHpNo);
    m_strMemo = CutField(EditText(m_memo), addr_width::kEtc);
    // The check runs on the cut texts and before the login check, so empty fields are reported
    // first.
    if (m_strName.empty() || m_strPhone.empty()) {
        Box(addr_texts::kEditEmpty, BoxIcon::Error);
        return;
    }
    if (!CheckLogin()) return;
    const std::string& id = m_pOwner->State().m_strId;
    const std::string json = WriteAddrJson(id, {{m_strName, m_strPhone, m_strMemo}}, true);
    // A failed post ends the dialog with wxID_CANCEL, while the add dialog stays open after its
    // failure box.
    if (PostEditEntry(m_pOwner->PostTarget(), id, m_strGroup, m_strOldPhone, m_strOldName, json) !=
        0) {
        Box(addr_texts::kPostFailed, BoxIcon::Error);
        EndWith(wxID_CANCEL);
        return;
    }
    // UpdateEntry's result is not checked, so the shown row changes even when no cached entry
    // matched.
    m_pOwner->Book().UpdateEntry(m_strGroup, m_strOldPhone, m_strOldName, m_strName, m_strPhone,
                                 m_strMemo);
    m_pOwner->UpdateRow(m_strName, m_strPhone, m_strMemo, m_nRow);
    EndWith(wxID_OK);
}

}  // namespace pellora
