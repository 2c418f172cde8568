#pragma once
// ":::: 추가할 그룹명을 입력하세요": the name of a new group, posted to the server.

#include <string>

#include "client/addressbook/addr_child_dlg.h"

class wxTextCtrl;

namespace pellora {

/// New group (template 292).
class CAddGroupDlg : public AddrChildDlg {
  public:
    /// Edit id of the name.
    static constexpr int kNameEdit = 1001;

    explicit CAddGroupDlg(wxWindow* parent);
    /// The name as the cache holds it (CP949, at most 31 bytes).
    std::string GetGroupName() const;
    /// 추가: checks the name, posts it; ends with wxID_OK when the post was sent.
    void OnOK() override;
    /// The name edit.
    wxTextCtrl* NameEdit() const { return m_edit; }

    /// The typed name (CP949), CR and LF removed, cut to 31 bytes.
    std::string m_strGroupName;

  private:
    wxTextCtrl* m_edit = nullptr;
};

}  // namespace pellora
