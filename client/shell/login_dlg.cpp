/*
 * Runs the login dialog. The constructor lays out the controls at fixed positions, OnInitDialog
 * fills them from the remembered login in Env.cfg, and OnOK checks the typed values before saving
 * them and handing them to the shared state. DoDataExchange is the one place that moves values
 * between the controls and the UTF-8 members. The members are converted to and from CP949 only at
 * the edges: when the settings are read and when the result is stored.
 */
#include "client/shell/login_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/shell/login_credentials.h"
#include "platform/cp949.h"
#include "platform/wx/readable_labels.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {

namespace {

// Builds the string from the buffer's length, not from a terminating zero.
std::string ToUtf8(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace

CLoginDlg::CLoginDlg(wxWindow* parent, SharedState& state, MessageBoxService& boxes)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("로그인"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_state(state),
      m_boxes(boxes) {
    SetBackgroundColour(*wxWHITE);
    // Each label is given the dialog's white so that it blends with the white background.
    auto label = [this](const char* text, int x, int y) {
        auto* st = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y));
        st->SetBackgroundColour(*wxWHITE);
    };
    label("아이디 :", 24, 24);
    m_idEdit = new wxTextCtrl(this, IDC_ID, wxEmptyString, wxPoint(100, 18), wxSize(180, -1));
    label("비밀번호:", 24, 62);
    m_passwdEdit = new wxTextCtrl(this, IDC_PASSWD, wxEmptyString, wxPoint(100, 56),
                                  wxSize(180, -1), wxTE_PASSWORD);
    m_saveIdBox =
        new wxCheckBox(this, IDC_SAVE_ID, wxString::FromUTF8("아이디저장"), wxPoint(24, 98));
    m_savePasswdBox =
        new wxCheckBox(this, IDC_SAVE_PASSWD, wxString::FromUTF8("비밀번호저장"), wxPoint(150, 98));
    // The boxes stand on the dialog's white without a colour of their own: a colour set on a
    // check box also paints its tick box, and the ticked box would show a white tick on white.
    auto* ok =
        new wxButton(this, wxID_OK, wxString::FromUTF8("로그인"), wxPoint(60, 132), wxSize(84, 32));
    new wxButton(this, wxID_CANCEL, wxString::FromUTF8("취소"), wxPoint(156, 132), wxSize(84, 32));
    ok->SetDefault();
    UseReadableLabels(*this);
    SetClientSize(wxSize(304, 180));
    CentreOnParent();

    // Settings are read when the dialog is initialised at ShowModal, not in the constructor.
    Bind(wxEVT_INIT_DIALOG, &CLoginDlg::OnInitDialog, this);
    // OnOK does not pass the event on, so the dialog's own OK handling never ends it; the dialog
    // closes only through EndModal after the checks pass, and it stays open after an error box.
    Bind(wxEVT_BUTTON, &CLoginDlg::OnOK, this, wxID_OK);
}

void CLoginDlg::LoadSettings() { m_saved = LoginSettings(m_state.m_szEnvPath).Load(); }

void CLoginDlg::OnInitDialog(wxInitDialogEvent& /*event*/) {
    LoadSettings();
    m_bSaveId = m_saved.IdRemembered();
    // The remembered id is shown only when IDCHECK is exactly "Y"; otherwise the field starts
    // empty even if ID holds a value.
    m_strId = m_bSaveId ? cp949::ToUtf8(m_saved.m_szSavedId) : std::string();
    m_bSavePasswd = m_saved.PasswdRemembered();
    m_strPasswd = m_bSavePasswd ? cp949::ToUtf8(m_saved.m_szSavedPasswd) : std::string();
    DoDataExchange(false);
    m_idEdit->SetFocus();
}

void CLoginDlg::DoDataExchange(bool toMembers) {
    if (toMembers) {
        m_strId = ToUtf8(m_idEdit->GetValue());
        m_strPasswd = ToUtf8(m_passwdEdit->GetValue());
        m_bSaveId = m_saveIdBox->GetValue();
        m_bSavePasswd = m_savePasswdBox->GetValue();
        return;
    }
    // ChangeValue sets the text without raising a text-change event.
    m_idEdit->ChangeValue(wxString::FromUTF8(m_strId.c_str()));
    m_passwdEdit->ChangeValue(wxString::FromUTF8(m_strPasswd.c_str()));
    m_saveIdBox->SetValue(m_bSaveId);
    m_savePasswdBox->SetValue(m_bSavePasswd);
}

void CLoginDlg::ShowError(const char* utf8Text) {
    BoxRequest request;
    request.text = utf8Text;
    request.caption = "알림";
    request.icon = BoxIcon::Error;
    request.owner = "dialog";
    request.window = WxOwnerWindow::Of(this);
    m_boxes.Show(request);
}

void CLoginDlg::OnOK(wxCommandEvent& /*event*/) {
    DoDataExchange(true);
    switch (CheckCredentials(m_strId, m_strPasswd)) {
        case CredentialCheck::Empty:
            ShowError(login_dlg_text::kEmpty);
            return;
        case CredentialCheck::Invalid:
            ShowError(login_dlg_text::kTooLong);
            return;
        case CredentialCheck::Ok:
            break;
    }
    // Conversion comes after the check, which has already confirmed that both values are encodable
    // in CP949 and at most 16 bytes long.
    const std::string id = cp949::FromUtf8(m_strId);
    const std::string passwd = cp949::FromUtf8(m_strPasswd);
    // A failed write is not reported: the login goes on with the typed values.
    LoginSettings(m_state.m_szEnvPath).Save(id, m_bSaveId, passwd, m_bSavePasswd);
    // The shared state receives the CP949 forms, the bytes from which the login socket builds its
    // request.
    m_state.m_strId = id;
    m_state.m_strPasswd = passwd;
    EndModal(wxID_OK);
}

}  // namespace pellora
