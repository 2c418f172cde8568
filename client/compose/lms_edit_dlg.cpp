/*
 * Window side of the LMS editor: it builds the body control on the telephone picture and
 * implements LmsEditFields, so LmsEditModel reads and writes the title, body and counter through
 * it. Focus, change, key and button events are passed to the model, and UpdateColours runs
 * afterwards whenever the edited flags may have changed. Text crosses the control boundary through
 * FromControl and ToControl. Saving posts through the owner's HTTP client. Loading and the palette
 * go through the services given at construction.
 */
#include "client/compose/lms_edit_dlg.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/compose/lms_message_post.h"
#include "client/compose/lms_texts.h"
#include "client/shell/shared_state.h"
#include "client/view/main_view_host.h"
#include "platform/cp949.h"
#include "platform/settings.h"

namespace pellora {

// The model stores a reference to this object as its LmsEditFields. Members are built in
// declaration order, so m_services is filled before m_model.
CLMSEditDlg::CLMSEditDlg(MessageBoxService& boxes, LmsEditorServices services)
    : DockedEditorDlg(boxes, {.templateId = kTemplateId,
                              .caption = lms_texts::kCaption,
                              .clientHeight = 309,
                              .pictureHeight = 253,
                              .notLoggedIn = lms_texts::kNotLoggedIn,
                              .frameSlot = &MainFrameState::m_pLMSEditDlg}),
      m_services(std::move(services)),
      m_model(*this) {}

void CLMSEditDlg::BuildBody(wxWindow* picture, const wxRect& area) {
    // The body is a child of the picture, placed on the picture's screen area rather than on the
    // dialog.
    m_editBody = new wxTextCtrl(picture, kBodyId, wxEmptyString, area.GetPosition(), area.GetSize(),
                                wxTE_MULTILINE | wxVSCROLL | wxBORDER_SIMPLE);
    m_editBody->SetBackgroundColour(BackColour());
    // Skip lets normal focus handling go on. The model clears the placeholder once and refreshes
    // the counter, and UpdateColours then switches the text to black.
    m_editBody->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        m_model.OnSetfocusBody();
        UpdateColours();
    });
    // Only user edits reach this handler, because SetTitle and SetBody use ChangeValue, which
    // sends no text event.
    m_editBody->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeBody(); });
    // OnBodyChar runs while the key is still on its way to the control.
    m_editBody->Bind(wxEVT_CHAR, &CLMSEditDlg::OnBodyChar, this);
}

void CLMSEditDlg::InitFields() {
    m_editBody->SetFont(FieldFont());
    m_model.ShowPlaceholders();
}

wxWindow* CLMSEditDlg::EnterTarget() const { return m_editBody; }

// ---------------------------------------------------------------------------------------------
// Fields

std::string CLMSEditDlg::Title() const { return FromControl(m_editTitle); }
std::string CLMSEditDlg::Body() const { return FromControl(m_editBody); }
void CLMSEditDlg::SetTitle(const std::string& text) { m_editTitle->ChangeValue(ToControl(text)); }
void CLMSEditDlg::SetBody(const std::string& text) { m_editBody->ChangeValue(ToControl(text)); }
void CLMSEditDlg::SetCounter(const std::string& utf8) {
    m_staticByteCount->SetLabel(wxString::FromUTF8(utf8));
}
void CLMSEditDlg::FocusTitle() { FocusAtEnd(m_editTitle); }
void CLMSEditDlg::FocusBody() { FocusAtEnd(m_editBody); }

// Since ChangeValue sends no change event, the limit and counter steps run here by hand. Line
// breaks become CR LF first, so each counts as one byte in the limits.
void CLMSEditDlg::PutMessage(const std::string& title, const std::string& body) {
    SetTitle(cp949::LfToCrLf(title));
    SetBody(cp949::LfToCrLf(body));
    // CutTitle does nothing when the title is within 64 bytes.
    m_model.CutTitle();
    // For example, a 2100-byte body makes OnChangeBody return true and leave the counter alone.
    // CutBody then cuts the body to at most 2000 bytes and shows that count. A body within 2000
    // bytes just has its count shown.
    if (!m_model.OnChangeBody()) return;
    m_model.CutBody();
}

void CLMSEditDlg::ClearBodyPlaceholder() {
    m_model.ClearBodyPlaceholder();
    UpdateColours();
}

// ---------------------------------------------------------------------------------------------
// Changes, keys, colours

void CLMSEditDlg::OnSetfocusTitle() {
    m_model.OnSetfocusTitle();
    UpdateColours();
}

void CLMSEditDlg::OnChangeTitle() {
    // A cut is due only past the 64-byte limit. The pending flag is handed to CutAfterChange
    // together with the cut to run.
    if (!m_model.OnChangeTitle()) return;
    CutAfterChange(m_bTitleCutPending, [this] { m_model.CutTitle(); });
}

void CLMSEditDlg::OnChangeBody() {
    if (!m_model.OnChangeBody()) return;
    CutAfterChange(m_bBodyCutPending, [this] { m_model.CutBody(); });
}

// Skip comes first so the character still reaches the control whatever happens below.
void CLMSEditDlg::OnBodyChar(wxKeyEvent& event) {
    event.Skip();
    // A keystroke into the body while it still shows its placeholder clears it first, as its
    // focus does.
    if (!InsertsText(event, true)) return;
    // Clears the placeholder only while it still shows; OnSetfocusBody also updates the counter.
    if (!m_model.m_bBodyEdited) m_model.OnSetfocusBody();
    UpdateColours();
}

void CLMSEditDlg::UpdateColours() {
    DockedEditorDlg::UpdateColours();
    // Black text once the body is edited, the placeholder colour while it still shows its
    // placeholder.
    const wxColour colour = m_model.m_bBodyEdited ? *wxBLACK : PlaceholderColour();
    m_editBody->SetForegroundColour(colour);
    // A multi-line edit keeps the colour its text was written in: what it holds takes the new
    // colour too (a loaded message arrives while the placeholder's colour is still set).
    m_editBody->SetStyle(0, m_editBody->GetLastPosition(), wxTextAttr(colour));
    m_editBody->Refresh();
}

void CLMSEditDlg::RepaintFields() {
    DockedEditorDlg::RepaintFields();
    m_editBody->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CLMSEditDlg::OnReset() {
    m_model.OnReset();
    UpdateColours();
}

void CLMSEditDlg::OnSaveMessage() {
    // The model makes the post only when logged in and the body is edited and non-empty. In every
    // other case the lambda is never called.
    const LmsSaveOutcome outcome =
        m_model.Save(LoggedIn(), [this](const std::string& title, const std::string& body) {
            // Saves under the owner state's user id, on the host and port from settings.
            return PostLmsMessage(m_pOwner->Http(), settings::ServiceHost(), settings::WebPort(),
                                  m_pOwner->State().m_strId, title, body);
        });
    // The outcome picks both the message and the icon; only a successful save shows no error icon.
    ShowBox(LmsSaveText(outcome), LmsSaveIcon(outcome));
}

// With no runner supplied this returns false, the same result as a cancelled box.
bool CLMSEditDlg::RunSavedBox() { return m_services.messageBox && m_services.messageBox(*this); }

void CLMSEditDlg::OnLoaded() {
    // Runs after a saved message was put in: both flags become true, so UpdateColours paints the
    // text black.
    m_model.OnLoaded();
    UpdateColours();
}

ViewPopup* CLMSEditDlg::OpenSpecialChars() {
    // Returns nullptr when no palette factory was supplied.
    return m_services.specialChars ? m_services.specialChars(*this) : nullptr;
}

}  // namespace pellora
