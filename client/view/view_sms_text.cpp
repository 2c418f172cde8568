#include "client/view/view_sms_text.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/account/view_texts.h"
#include "client/sending/sms_text.h"
#include "client/shell/frame_accelerators.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "client/view/sms_message_post.h"
#include "platform/settings.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {

void ViewSmsText::OnChangeMessage() {
    const SmsCheck check = CheckSmsText(MessageText());
    if (!check.over) {
        m_view.m_strByteCount = SmsCounterText(check.count);
        m_view.m_staticByteCount->SetLabel(wxString::FromUTF8(m_view.m_strByteCount));
        return;
    }
    // The toolkit is still inside the change that made the text too long: the cut runs right
    // after it, before any further input.
    if (m_bCutPending) return;
    m_bCutPending = true;
    m_view.CallAfter([this] { CutMessage(); });
}

void ViewSmsText::CutMessage() {
    m_bCutPending = false;
    const SmsCheck check = CheckSmsText(MessageText());
    if (!check.over) return;
    // Putting the shorter text in is itself a change: the counter then runs again on it and
    // shows its count.
    wxTextCtrl* edit = m_view.m_editMessage;
    edit->SelectAll();
    edit->SetValue(WxFromCp949Lines(check.cut));
    const long end = edit->GetLastPosition();
    edit->SetInsertionPoint(end);
    edit->ShowPosition(end);
    edit->SetFocus();
}

std::string ViewSmsText::MessageText() const {
    return Cp949LinesFromWx(m_view.m_editMessage->GetValue());
}

void ViewSmsText::PutSmsText(const std::string& cp949Text) {
    m_view.m_editMessage->SetValue(WxFromCp949Lines(cp949Text));
}

void ViewSmsText::TypeIntoSmsText(const std::string& cp949Text) {
    m_view.m_editMessage->WriteText(WxFromCp949(cp949Text));
}

void ViewSmsText::OnSetfocusMessage() {
    m_view.m_strByteCount = SmsCounterText(CheckSmsText(MessageText()).count);
    m_view.m_staticByteCount->SetLabel(wxString::FromUTF8(m_view.m_strByteCount));
}

void ViewSmsText::OnMessageKey(wxKeyEvent& event) {
    // Ctrl+V and Ctrl+C paste and copy here whatever other windows bind to those keys.
    if (event.GetModifiers() == wxMOD_CONTROL) {
        if (event.GetKeyCode() == 'V') {
            m_view.m_editMessage->Paste();
            return;
        }
        if (event.GetKeyCode() == 'C') {
            m_view.m_editMessage->Copy();
            return;
        }
    }
    event.Skip();
}

void ViewSmsText::OnViewCharHook(wxKeyEvent& event) {
    // The frame's editing keys have no effect inside the main window, except Ctrl+V and Ctrl+C
    // in the SMS text and the callback list, which paste and copy there.
    if (!IsFrameAcceleratorKey(event)) {
        event.Skip();
        return;
    }
    const wxWindow* focus = wxWindow::FindFocus();
    const bool pasteTarget = focus != nullptr && (focus == m_view.m_editMessage ||
                                                  focus == m_view.FindWindow(view_id::kCallback));
    if (pasteTarget && IsPasteOrCopyKey(event)) event.Skip();
}

void ViewSmsText::OnSaveMessage() {
    if (!m_view.CheckLogin()) return;
    const std::string text = MessageText();
    if (text.empty()) {
        m_view.ShowBox(texts::kNothingToSave, BoxIcon::Error);
        return;
    }
    const int rc = PostSmsMessage(m_view.Http(), settings::ServiceHost(), settings::WebPort(),
                                  m_view.State().m_strId, EscapeSavedMessage(text));
    if (rc == 0) {
        m_view.ShowBox(texts::kSaved, BoxIcon::None);
    } else {
        m_view.ShowBox(texts::kPostFailed, BoxIcon::Error);
    }
}

void ViewSmsText::OnLoadMessage() {
    if (!m_view.CheckLogin()) return;
    if (!m_savedBox) return;
    if (m_savedBox(m_view)) m_view.m_editMessage->SetFocus();
}

}  // namespace pellora
