#pragma once
// The login dialog: asks for the user id and password and remembers them in Env.cfg.

#include <wx/dialog.h>

#include <string>

#include "client/shell/login_settings.h"
#include "client/shell/shared_state.h"
#include "platform/message_box.h"

class wxCheckBox;
class wxTextCtrl;

namespace pellora {

/// Modal login dialog (caption "로그인"). ShowModal returns wxID_OK when the frame's m_strId and
/// m_strPasswd hold the typed values (and Env.cfg the remembered ones), wxID_CANCEL when nothing
/// changed. OK is the "로그인" button (id wxID_OK), Cancel "취소" (wxID_CANCEL), Esc and the close
/// box. The dialog writes its own UI-trace line when it is shown.
class CLoginDlg : public wxDialog {
  public:
    /// Control ids.
    enum : int { IDC_ID = 1001, IDC_PASSWD = 1002, IDC_SAVE_ID = 1003, IDC_SAVE_PASSWD = 1004 };

    /// A dialog over parent that reads Env.cfg at state.m_szEnvPath and, on OK, writes
    /// state.m_strId and state.m_strPasswd (CP949). Boxes go through boxes.
    CLoginDlg(wxWindow* parent, SharedState& state, MessageBoxService& boxes);

    /// Reads section LOGIN of Env.cfg into the remembered values.
    void LoadSettings();

    /// Moves the members into the controls (toWindow) or the controls into the members.
    void DoDataExchange(bool toMembers);

    /// The remembered values read by LoadSettings.
    const RememberedLogin& Remembered() const { return m_saved; }

  private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);
    void ShowError(const char* utf8Text);

    SharedState& m_state;
    MessageBoxService& m_boxes;
    RememberedLogin m_saved;

    // Members bound to the controls (UTF-8 display text).
    std::string m_strId;
    std::string m_strPasswd;
    bool m_bSaveId = false;
    bool m_bSavePasswd = false;

    wxTextCtrl* m_idEdit = nullptr;
    wxTextCtrl* m_passwdEdit = nullptr;
    wxCheckBox* m_saveIdBox = nullptr;
    wxCheckBox* m_savePasswdBox = nullptr;
};

}  // namespace pellora
