/*
 * Asks for a new group's name, cleans and cuts it, and refuses a name that is empty or already in
 * the owner's cache. It then posts the name. Only a post that returns 0 ends the dialog with
 * wxID_OK, after which the owner reads the name back through GetGroupName.
 */
#include "client/addressbook/add_group_dlg.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_records.h"
#include "client/addressbook/addr_texts.h"

namespace pellora {

CAddGroupDlg::CAddGroupDlg(wxWindow* parent)
    : AddrChildDlg(parent, ":::: 추가할 그룹명을 입력하세요") {
    m_edit = new wxTextCtrl(this, kNameEdit, wxEmptyString, wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(130, 12)));
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL);
    FinishLayout(content, "추가");
}

std::string CAddGroupDlg::GetGroupName() const {
    return CutField(m_strGroupName, addr_width::kGroupName);
}

void CAddGroupDlg::OnOK() {
    // Without an owner there is no cache to check against and no post target, so the button does
    // nothing.
    if (!m_pOwner || !CheckLogin()) return;
    std::string name;
    // CR and LF are dropped rather than ending the name, so a pasted "a\r\nb" becomes "ab".
    for (const char c : EditText(m_edit)) {
        if (c != '\r' && c != '\n') name += c;
    }
    // The server and the cache keep the same, cut name.
    m_strGroupName = CutField(name, addr_width::kGroupName);
    if (m_strGroupName.empty()) {
        Box(addr_texts::kNoGroupName, BoxIcon::Error);
        return;
    }
    // The duplicate check compares the cut name, so two names that share their kept bytes count as
    // the same group.
    if (m_pOwner->Book().HasGroup(m_strGroupName)) {
        Box(addr_texts::kDuplicateGroup, BoxIcon::Error);
        return;
    }
    // A nonzero result means the post failed; the dialog stays open so the user can try again with
    // the same text.
    if (PostNewGroup(m_pOwner->PostTarget(), m_pOwner->State().m_strId, m_strGroupName) != 0) {
        Box(addr_texts::kPostFailed, BoxIcon::Error);
        return;
    }
    EndWith(wxID_OK);
}

}  // namespace pellora
