// The main view's SMS text: its byte counter, the 90-byte cut, saving and the saved box.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/send/main_view_ids.h"
#include "client/send/pellora2_view.h"
#include "client/send/sms_message_post.h"
#include "client/send/sms_text.h"
#include "client/send/view_texts.h"
#include "client/shell/frame_accelerators.h"
#include "platform/cp949.h"
#include "platform/settings.h"

namespace pellora {

void CPellora2View::OnChangeMessage() {
    const SmsCheck check = CheckSmsText(MessageText());
    if (!check.over) {
        m_strByteCount = SmsCounterText(check.count);
        m_staticByteCount->SetLabel(wxString::FromUTF8(m_strByteCount));
        return;
    }
    // The toolkit is still inside the change that made the text too long: the cut runs right
    // after it, before any further input.
    if (m_bCutPending) return;
    m_bCutPending = true;
    CallAfter(&CPellora2View::CutMessage);
}

void CPellora2View::CutMessage() {
    m_bCutPending = false;
    const SmsCheck check = CheckSmsText(MessageText());
    if (!check.over) return;
    // Putting the shorter text in is itself a change: the counter then runs again on it and
    // shows its count.
    const std::string utf8 = cp949::ToUtf8(cp949::CrLfToLf(check.cut));
    m_editMessage->SelectAll();
    m_editMessage->SetValue(wxString::FromUTF8(utf8.data(), utf8.size()));
    const long end = m_editMessage->GetLastPosition();
    m_editMessage->SetInsertionPoint(end);
    m_editMessage->ShowPosition(end);
    m_editMessage->SetFocus();
}

void CPellora2View::PutSmsText(const std::string& cp949Text) {
    const std::string utf8 = cp949::ToUtf8(cp949::CrLfToLf(cp949Text));
    m_editMessage->SetValue(wxString::FromUTF8(utf8.data(), utf8.size()));
}

void CPellora2View::TypeIntoSmsText(const std::string& cp949Text) {
    m_editMessage->WriteText(wxString::FromUTF8(cp949::ToUtf8(cp949Text)));
}

void CPellora2View::OnSetfocusMessage() {
    m_strByteCount = SmsCounterText(CheckSmsText(MessageText()).count);
    m_staticByteCount->SetLabel(wxString::FromUTF8(m_strByteCount));
}

void CPellora2View::OnMessageKey(wxKeyEvent& event) {
    // Ctrl+V and Ctrl+C paste and copy here whatever other windows bind to those keys.
    if (event.GetModifiers() == wxMOD_CONTROL) {
        if (event.GetKeyCode() == 'V') {
            m_editMessage->Paste();
            return;
        }
        if (event.GetKeyCode() == 'C') {
            m_editMessage->Copy();
            return;
        }
    }
    event.Skip();
}

void CPellora2View::OnViewCharHook(wxKeyEvent& event) {
    // The frame's editing keys have no effect inside the main window, except Ctrl+V and Ctrl+C
    // in the SMS text and the callback list, which paste and copy there.
    if (!IsFrameAcceleratorKey(event)) {
        event.Skip();
        return;
    }
    const wxWindow* focus = wxWindow::FindFocus();
    const bool pasteTarget =
        focus != nullptr && (focus == m_editMessage || focus == FindWindow(view_id::kCallback));
    if (pasteTarget && IsPasteOrCopyKey(event)) event.Skip();
}

bool CPellora2View::CheckLogin() {
    if (m_state.m_bLogin) return true;
    ShowBox(texts::kNotLoggedIn, BoxIcon::Error);
    return false;
}

void CPellora2View::OnSaveMessage() {
    if (!CheckLogin()) return;
    const std::string text = MessageText();
    if (text.empty()) {
        ShowBox(texts::kNothingToSave, BoxIcon::Error);
        return;
    }
    const int rc = PostSmsMessage(m_http, settings::ServiceHost(), settings::WebPort(),
                                  m_state.m_strId, EscapeSavedMessage(text));
    if (rc == 0) {
        ShowBox(texts::kSaved, BoxIcon::None);
    } else {
        ShowBox(texts::kPostFailed, BoxIcon::Error);
    }
}

void CPellora2View::OnLoadMessage() {
    if (!CheckLogin()) return;
    if (!m_services.smsMessageBox) return;
    if (m_services.smsMessageBox(*this)) m_editMessage->SetFocus();
}

}  // namespace pellora
