#pragma once
// ":::: 주소록 등록 ": up to ten typed entries (name, phone number, memo) for one group, or a
// text file or workbook sheet of entries (파일등록).

#include <array>
#include <string>
#include <vector>

#include "client/addressbook/addr_child_dlg.h"
#include "client/addressbook/addr_json.h"
#include "platform/wx/wx_file_chooser.h"

class wxTextCtrl;

namespace pellora {

/// New entries (template 289).
class CAddrEntryDlg : public AddrChildDlg {
  public:
    /// Number of typed rows.
    static constexpr int kRows = 10;
    /// The 파일등록(xls,txt) button.
    static constexpr int kImportButtonId = 1000;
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
    /// 파일등록(xls,txt): asks for a text file or workbook, posts every entry it holds to the
    /// group in one post; on success adds them to the manager's cache, reports their number
    /// and ends with wxID_OK. Every failure shows its box and leaves the dialog open.
    void OnFileImport();
    /// The edit of a row (0-based) and field (0 name, 1 phone number, 2 memo).
    wxTextCtrl* Edit(int row, int field) const;
    /// Replaces the open-file dialog of 파일등록 (not owned; nullptr: the toolkit's).
    void SetFileChooser(FileChooser* chooser) { m_pChooser = chooser; }

  private:
    friend class CAddrSheetSelectDlg;

    // Posts the entries (each cut to its field's width) to the group; on success appends them
    // to the manager's cache. false after the failure box.
    bool PostEntries(const std::vector<AddrJsonEntry>& entries);
    // The entries of a text file; false after the failure box.
    bool ReadTextEntries(const std::string& path, std::vector<AddrJsonEntry>& out);
    // The entries of the workbook sheet the user chooses; false after the failure box. The
    // workbook is closed on every way out.
    bool ReadSheetEntries(const std::string& path, std::vector<AddrJsonEntry>& out);

    std::string m_szGroupName;
    // The last workbook's sheets (CP949, at most 99 bytes each) and the chosen one (1 = first).
    std::array<std::string, 20> m_szSheetNames{};
    int m_nSheetCount = 0;
    int m_nSheetIndex = 0;
    FileChooser* m_pChooser = nullptr;
    WxFileChooser m_defaultChooser;
    std::array<std::array<wxTextCtrl*, 3>, kRows> m_edits{};
};

}  // namespace pellora
