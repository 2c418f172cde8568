// The main view's options, message types, editors and the reset of the send setup.
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <chrono>
#include <ctime>

#include "client/view/pellora2_view.h"
#include "client/view/send_setup.h"
#include "client/view/view_form_controls.h"
#include "client/view/view_send.h"

namespace pellora {

// Each option handler follows the same order: read the controls into the members, let send_setup
// change the members, then write them back, so values the user changed are not lost.
void CPellora2View::OnReserved() {
    UpdateData(true);
    const std::time_t now = std::chrono::system_clock::to_time_t(m_services.clock->Now());
    std::tm local{};
    // The tm starts zeroed and is filled with the clock's time in local form, from which Reserved
    // picks the hour and minute.
    localtime_r(&now, &local);
    send_setup::Reserved(*this, local);
    UpdateData(false);
}

void CPellora2View::OnImmediate() {
    UpdateData(true);
    send_setup::Immediate(*this);
    UpdateData(false);
}

void CPellora2View::OnSplitSend() {
    UpdateData(true);
    send_setup::Split(*this);
    UpdateData(false);
}

void CPellora2View::OnCombine(int n) {
    UpdateData(true);
    send_setup::Combine(*this, n);
    UpdateData(false);
}

void CPellora2View::OnSpecialChar() {
    // A second press raises the open window instead of opening another.
    if (m_pSpecialCharDlg) {
        m_pSpecialCharDlg->BringToFront();
        return;
    }
    // An empty factory opens nothing. The pointer is cleared through PopupClosed when the window
    // closes.
    if (m_services.specialChars) m_pSpecialCharDlg = m_services.specialChars(*this);
}

void CPellora2View::OnRejectRegister() {
    if (m_services.rejectList) m_services.rejectList(*this);
}

// ---------------------------------------------------------------------------------------------
// Message types

void CPellora2View::OnMessageType() { SwitchType(m_form->ChosenType()); }

// Every type besides SMS and LMS is handled as MMS. Each case closes the other editor, sets the
// type and the message box state, writes them to the controls and empties the text. The final
// OnResetSend then clears the send list and the grid.
void CPellora2View::SwitchType(int type) {
    UpdateData(true);
    switch (type) {
        case kMsgSms:
            m_nMsgType = kMsgSms;
            m_bMessageEnabled = true;
            UpdateData(false);
            // SetValue sends wxEVT_TEXT, so OnChangeMessage runs for the emptied text.
            m_editMessage->SetValue(wxString());
            DestroyEditor(m_pLMSEditDlg);
            DestroyEditor(m_pMMSEditDlg);
            break;
        case kMsgLms:
            DestroyEditor(m_pMMSEditDlg);
            m_nMsgType = kMsgLms;
            m_bMessageEnabled = false;
            UpdateData(false);
            m_editMessage->SetValue(wxString());
            OpenEditor(m_pLMSEditDlg, m_services.lmsEditor);
            break;
        default:
            DestroyEditor(m_pLMSEditDlg);
            m_nMsgType = kMsgMms;
            m_bMessageEnabled = false;
            UpdateData(false);
            m_editMessage->SetValue(wxString());
            OpenEditor(m_pMMSEditDlg, m_services.mmsEditor);
            break;
    }
    OnResetSend();
}

void CPellora2View::ResetToSms() {
    // Writing SMS to the controls first means the read at the start of SwitchType finds the SMS
    // radio chosen.
    m_nMsgType = kMsgSms;
    UpdateData(false);
    SwitchType(kMsgSms);
    m_bMessageEnabled = true;
    m_editMessage->Enable();
}

void CPellora2View::DestroyEditor(ViewPopup*& editor) {
    if (!editor) return;
    // The window is kept in a local, because DestroyPopup may call PopupClosed and set editor to
    // null while it runs.
    ViewPopup* popup = editor;
    // A window that is closing already ignores this; its close routine comes back through
    // ResetToSms and PopupClosed.
    popup->DestroyPopup();
    if (editor == popup) editor = nullptr;
}

void CPellora2View::OpenEditor(ViewPopup*& editor, const ViewPopupFactory& factory) {
    if (editor) {
        editor->BringToFront();
        return;
    }
    if (factory) editor = factory(*this);
}

void CPellora2View::PopupClosed(ViewPopup* popup) {
    // Each pointer is compared on its own, so only the pointer that names the closed window is
    // cleared.
    if (!popup) return;
    if (m_pLMSEditDlg == popup) m_pLMSEditDlg = nullptr;
    if (m_pMMSEditDlg == popup) m_pMMSEditDlg = nullptr;
    if (m_pSpecialCharDlg == popup) m_pSpecialCharDlg = nullptr;
}

void CPellora2View::CloseEditors() {
    DestroyEditor(m_pLMSEditDlg);
    DestroyEditor(m_pMMSEditDlg);
}

void CPellora2View::RepaintCompose() {
    if (m_pMMSEditDlg) m_pMMSEditDlg->RepaintCompose();
}

// ---------------------------------------------------------------------------------------------
// The reset

void CPellora2View::OnResetSend() {
    // The controls are read first, so values that Reset leaves alone keep what the user entered.
    // The grid is reset last, after the send list has been cleared.
    UpdateData(true);
    m_send->ClearSendList();
    m_bCombined = false;
    send_setup::Reset(*this, std::chrono::system_clock::to_time_t(m_services.clock->Now()));
    m_editMessage->SetValue(wxString());
    UpdateData(false);
    ResetGrid();
}

}  // namespace pellora
