/*
 * Lets the user pick the group that ticked entries move to. ShowModal fills a sorted list from the
 * owner's cached groups and selects the first one. OK stores the pick as CP949, but only when it
 * differs from the current group set beforehand through SetCurrentGroup.
 */
#include "client/addressbook/move_group_dlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_texts.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {

CMoveGroupDlg::CMoveGroupDlg(wxWindow* parent)
    : AddrChildDlg(parent, ":::: 주소록을 이동할 그룹명을 입력하세요") {
    m_cbGroups =
        new wxChoice(this, kGroupCombo, wxDefaultPosition,
                     wxSize(ConvertDialogToPixels(wxSize(130, 12)).x, -1), 0, nullptr, wxCB_SORT);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(m_cbGroups, 1, wxALIGN_CENTER_VERTICAL);
    FinishLayout(content, "이동");
}

void CMoveGroupDlg::FillGroups() {
    m_cbGroups->Clear();
    // Without an owner the list stays empty.
    if (!m_pOwner) return;
    for (const AddrGroupRecord& group : m_pOwner->Book().m_listGroups)
        m_cbGroups->Append(WxFromCp949(group.grpname));
}

void CMoveGroupDlg::OnInitDialog() {
    FillGroups();
    if (m_cbGroups->GetCount() > 0) m_cbGroups->SetSelection(0);
}

int CMoveGroupDlg::ShowModal() {
    OnInitDialog();
    CentreOnParent();
    return AddrChildDlg::ShowModal();
}

void CMoveGroupDlg::OnOK() {
    const int selected = m_cbGroups->GetSelection();
    // With nothing selected the new group is empty, so it is refused only when the current group
    // is empty too.
    m_strNewGroup =
        selected == wxNOT_FOUND ? std::string() : Cp949FromWx(m_cbGroups->GetString(selected));
    if (m_strNewGroup == m_strCurGroup) {
        // The box leaves the dialog open so that another group can be chosen.
        Box(addr_texts::kSameGroup, BoxIcon::Error);
        return;
    }
    EndWith(wxID_OK);
}

}  // namespace pellora
