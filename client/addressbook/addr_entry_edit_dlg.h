#pragma once
// ":::: 주소록 수정하기": one entry's name, phone number and memo, changed on the server.

#include <string>

#include "client/addressbook/addr_child_dlg.h"

class wxTextCtrl;

namespace pellora {

/// Entry edit (template 295).
class CAddrEntryEditDlg : public AddrChildDlg {
  public:
    static constexpr int kNameEdit = 1001;
    static constexpr int kPhoneEdit = 1002;
    static constexpr int kMemoEdit = 1009;

    explicit CAddrEntryEditDlg(wxWindow* parent);
    /// The entry to edit (CP949 texts) and its row in the manager's list; the edits start
    /// with these values.
    void SetEntry(const std::string& name, const std::string& phone, const std::string& memo,
                  const std::string& group, int row);
    /// 수정: posts the new values; on success changes the cached entry and its row.
    void OnOK() override;
    /// An edit by id.
    wxTextCtrl* Edit(int id) const;

    std::string m_strName, m_strPhone, m_strMemo;
    std::string m_strGroup, m_strOldName, m_strOldPhone;
    int m_nRow = -1;

  private:
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_phone = nullptr;
    wxTextCtrl* m_memo = nullptr;
};

}  // namespace pellora
