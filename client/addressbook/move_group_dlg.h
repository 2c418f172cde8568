#pragma once
// ":::: 주소록을 이동할 그룹명을 입력하세요": the group the ticked entries move to.

#include <string>

#include "client/addressbook/addr_child_dlg.h"

class wxChoice;

namespace pellora {

/// Target of a move (template 293).
class CMoveGroupDlg : public AddrChildDlg {
  public:
    /// Id of the group list.
    static constexpr int kGroupCombo = 1013;

    explicit CMoveGroupDlg(wxWindow* parent);
    /// The group the entries come from (CP949).
    void SetCurrentGroup(const std::string& group) { m_strCurGroup = group; }
    /// The group chosen (CP949).
    std::string GetNewGroup() const { return m_strNewGroup; }
    /// Empties the list and adds the name of every cached group (the list sorts them).
    void FillGroups();
    /// FillGroups and the first item selected.
    void OnInitDialog();
    /// Runs OnInitDialog, then the dialog.
    int ShowModal() override;
    /// 이동: refuses the current group, else ends with wxID_OK.
    void OnOK() override;
    /// The group list.
    wxChoice* Combo() const { return m_cbGroups; }

  private:
    wxChoice* m_cbGroups = nullptr;
    std::string m_strCurGroup;
    std::string m_strNewGroup;
};

}  // namespace pellora
