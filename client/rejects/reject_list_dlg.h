#pragma once
// "수신거부 목록": the dialog in which the user adds, removes, activates and deactivates the
// reject lists.

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "client/rejects/reject_list_table.h"

class wxListCtrl;
class wxListEvent;

namespace pellora {

class FileChooser;
class MessageBoxService;
struct SharedState;

/// What the dialog uses from outside.
struct RejectListDlgServices {
    MessageBoxService* boxes = nullptr;  ///< every box of the dialog (required)
    FileChooser* chooser = nullptr;      ///< the open-file dialog of 추가 (required)
    /// Sets the main window's title to its reject form with the given total; called after
    /// 적용 only while logged in. Empty: the title is left alone.
    std::function<void(int total)> setRejectTitle;
};

/// The reject-list dialog (template 262). Its rows are a working copy of msg/KESTRIN.ini that
/// only 적용 writes.
class CRejectListDlg : public wxDialog {
  public:
    /// Window ids of the template.
    static constexpr int kTemplateId = 262;
    static constexpr int IDC_LIST_FILES = 1028;
    static constexpr int IDC_ADD = 1000;
    static constexpr int IDC_DELETE = 1022;

    /// The dialog over the table of state.m_szWorkDir; state.m_bLogin is read after 적용.
    CRejectListDlg(wxWindow* parent, const SharedState& state, RejectListDlgServices services);

    /// Sets up the list and loads the table, then runs the dialog.
    int ShowModal() override;
    /// Gives the list its styles and three columns, then LoadRejectSettings.
    void OnInitDialog();
    /// Empties the list and adds one row per list of the table, slot 1 first.
    void LoadRejectSettings();
    /// Inserts one row at the top (ticked when state is "TRUE"); texts are CP949.
    void AddRow(const std::string& state, const std::string& name, const std::string& path);
    /// 추가: asks for a file and adds it ticked at the top unless it is refused.
    void OnAddFile();
    /// 삭제: removes the selected rows.
    void OnDelete();
    /// 적용: writes all fifty slots, shows the summary and ends with wxID_OK; a failed write is
    /// reported and the dialog stays.
    void OnOK();
    /// 닫기 and the close box: ends with wxID_CANCEL; nothing is written.
    void OnCancel();
    /// Counts the active lists, shows the summary and sets the main window's title.
    void ShowSummary();
    /// Number of words of one list file; a file that cannot be opened is reported and counts 0.
    int CountRejectFile(const std::string& path);

    /// The list control 1028 (column 0 "적용", 1 "명칭", 2 "수신거부 화일명").
    wxListCtrl* List() const { return m_listFiles; }
    /// The working copy shown in the list.
    const RejectListTable& Table() const { return m_table; }

  private:
    void ShowRows();
    void ShowTick(int row, bool ticked);
    void OnClickList(wxListEvent& event);
    void ShowError(const std::string& text);

    const SharedState& m_state;
    RejectListDlgServices m_services;
    RejectListTable m_table;
    wxListCtrl* m_listFiles = nullptr;
    bool m_initialised = false;
};

/// Runs the reject-list dialog modally with parent as its owner window (nullptr: none); true
/// when it ended by 적용.
bool RunRejectListDlg(wxWindow* parent, const SharedState& state,
                      const RejectListDlgServices& services);

}  // namespace pellora
