#pragma once
// ":::: 주소록 등록 ": up to ten typed entries (name, phone number, memo) for one group.

#include <array>
#include <string>

#include "client/addressbook/addr_child_dlg.h"

class wxTextCtrl;

namespace pellora {

/// New entries (template 289).
class CAddrEntryDlg : public AddrChildDlg {
  public:
    /// Number of typed rows.
    static constexpr int kRows = 10;
    /// Edit ids of each row: name, phone number, memo.
    static constexpr int kEditIds[kRows][3] = {
        {1001, 1002, 1009}, {1003, 1004, 1010}, {1005, 1006, 1011}, {1007, 1008, 1012},
        {1013, 1014, 1015}, {1016, 1017, 1018}, {1019, 1020, 1021}, {1022, 1023, 1024},
        {1025, 1026, 1027}, {1028, 1029, 1030}};

    explicit CAddrEntryDlg(wxWindow* parent);
    /// The group the entries go to (CP949), cut to 31 bytes.
    void SetGroupName(const std::string& name);
    /// The group the entries go to.
    const std::string& GroupName() const { return m_szGroupName; }
    /// 입력: posts the rows with a phone number; on success adds them to the manager's cache
    /// and ends with wxID_OK.
    void OnOK() override;
    /// The edit of a row (0-based) and field (0 name, 1 phone number, 2 memo).
    wxTextCtrl* Edit(int row, int field) const;

  private:
    std::string m_szGroupName;
    std::array<std::array<wxTextCtrl*, 3>, kRows> m_edits{};
};

}  // namespace pellora
