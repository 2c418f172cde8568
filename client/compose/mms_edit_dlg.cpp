/*
 * The MMS editor builds its compose pane (CMMSSendView) in the picture area and reads the title,
 * body and three picture slots from it and from its own title edit. The title's placeholder state
 * lives in m_bTitleEdited and the body's in the body edit's m_bEdited; reset, load and the palette
 * switch these flags, and the send build and the save read them. A save checks its input through
 * SaveMmsMessage and only then posts, through the main view's HTTP client. InitFields, EnterTarget
 * and every field reader dereference m_pView, so BuildBody must have run first.
 */
#include "client/compose/mms_edit_dlg.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <ctime>

#include "client/compose/lms_text_rules.h"
#include "client/compose/lms_texts.h"
#include "client/compose/mms_body_edit.h"
#include "client/compose/mms_message_post.h"
#include "client/compose/mms_send_view.h"
#include "client/compose/mms_texts.h"
#include "client/shell/shared_state.h"
#include "client/view/main_view_host.h"
#include "platform/cp949.h"
#include "platform/settings.h"

namespace pellora {
namespace {

// The local time as "%Y%m%d%H%M%S".
std::string Stamp() {
    // localtime_r is the POSIX, reentrant form; the 32-byte buffer holds the 14 digits and the
    // terminator.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

// Both references are kept; the caller must keep boxes and chooser alive for the editor's
// lifetime.
CMMSEditDlg::CMMSEditDlg(MessageBoxService& boxes, FileChooser& chooser, MmsEditorServices services)
    : DockedEditorDlg(boxes, {.templateId = kTemplateId,
                              .caption = mms_texts::kCaption,
                              .clientHeight = 439,
                              .pictureHeight = 380,
                              .notLoggedIn = mms_texts::kNotLoggedIn,
                              .frameSlot = &MainFrameState::m_pMMSEditDlg}),
      m_chooser(chooser),
      m_services(std::move(services)) {}

void CMMSEditDlg::BuildBody(wxWindow* picture, const wxRect& area) {
    m_pView = new CMMSSendView(picture, area.GetPosition(), area.GetSize(), m_boxes, m_chooser,
                               m_services.imageViewer);
}

void CMMSEditDlg::InitFields() {
    // The pane is set up before it gets its owner, and only then does the title get its
    // placeholder text.
    m_pView->OnInitialUpdate();
    m_pView->SetOwner(this);
    m_editTitle->ChangeValue(wxString::FromUTF8(lms_texts::kTitlePlaceholder));
}

wxWindow* CMMSEditDlg::EnterTarget() const { return m_pView->m_editBody; }

// ---------------------------------------------------------------------------------------------
// Fields

std::string CMMSEditDlg::TitleText() const { return FromControl(m_editTitle); }
bool CMMSEditDlg::BodyEdited() const { return m_pView->m_editBody->m_bEdited; }
std::string CMMSEditDlg::BodyText() const { return FromControl(m_pView->m_editBody); }
// The pane's slot array is copied out; an empty path marks an empty slot.
std::array<PictureSlot, 3> CMMSEditDlg::PictureSlots() const { return m_pView->Slots().Slots(); }

void CMMSEditDlg::SetTitle(const std::string& cp949Text) {
    m_editTitle->ChangeValue(ToControl(cp949Text));
}

void CMMSEditDlg::ShowCount(std::size_t count) {
    m_staticByteCount->SetLabel(wxString::FromUTF8(LmsCounterText(count)));
}

// Lone LF line breaks become CR LF before the texts reach the edits.
void CMMSEditDlg::PutMessage(const std::string& title, const std::string& body) {
    // SetTitle uses ChangeValue, which sends no change event, so the title must be cut here by
    // hand.
    SetTitle(cp949::LfToCrLf(title));
    CutTitle();
    // The body's change notification counts it and cuts it to its limit.
    m_pView->m_editBody->SetValue(ToControl(cp949::LfToCrLf(body)));
}

void CMMSEditDlg::ClearBodyPlaceholder() {
    CMMSBodyEdit* body = m_pView->m_editBody;
    // Once edited, the body keeps its text; only the placeholder is cleared.
    if (body->m_bEdited) return;
    // ChangeValue clears the text without a change event, so the counter is not touched here.
    body->ChangeValue(wxString());
    body->m_bEdited = true;
}

// ---------------------------------------------------------------------------------------------
// Title, timers

void CMMSEditDlg::OnSetfocusTitle() {
    // Only the first focus clears the placeholder; after that the title's text is the user's.
    if (m_bTitleEdited) return;
    SetTitle({});
    m_bTitleEdited = true;
    UpdateColours();
}

void CMMSEditDlg::OnChangeTitle() {
    // A title within its limit stops here; an over-limit one goes on to CutAfterChange with the
    // pending flag m_bTitleCutPending.
    if (!CheckLmsText(TitleText(), kLmsTitleLimit).over) return;
    CutAfterChange(m_bTitleCutPending, [this] { CutTitle(); });
}

void CMMSEditDlg::CutTitle() {
    // The check is repeated because the text may have changed between the change and the cut.
    const LmsCheck check = CheckLmsText(TitleText(), kLmsTitleLimit);
    if (!check.over) return;
    SetTitle(check.cut);
    // After the cut the caret goes to the title's end.
    FocusAtEnd(m_editTitle);
}

void CMMSEditDlg::OnFirstReset() {
    // The body stays as the pane set it.
    SetTitle(cp949::FromUtf8(lms_texts::kTitlePlaceholder));
    // Unlike OnReset, this keeps the body's text, flag and pictures and resets only the title and
    // the counter.
    m_staticByteCount->SetLabel(wxString::FromUTF8(lms_texts::kCounterZero));
    m_bTitleEdited = false;
    UpdateColours();
}

void CMMSEditDlg::RepaintCompose() {
    if (m_pView) m_pView->RepaintAll();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CMMSEditDlg::OnReset() {
    SetTitle(cp949::FromUtf8(lms_texts::kTitlePlaceholder));
    CMMSBodyEdit* body = m_pView->m_editBody;
    // ChangeValue sends no change event, so the counter is set to zero by hand on the next line.
    body->ChangeValue(wxString::FromUTF8(lms_texts::kBodyPlaceholder));
    m_staticByteCount->SetLabel(wxString::FromUTF8(lms_texts::kCounterZero));
    m_bTitleEdited = false;
    body->m_bEdited = false;
    // The reset also empties the three picture slots.
    m_pView->ResetImageSlots();
    UpdateColours();
}

void CMMSEditDlg::OnSaveMessage() {
    MmsSaveInput input;
    // The input is read in full before SaveMmsMessage decides; the post lambda runs only when the
    // login, body and picture checks pass.
    input.loggedIn = LoggedIn();
    input.titleEdited = m_bTitleEdited;
    input.title = TitleText();
    input.bodyEdited = BodyEdited();
    input.body = BodyText();
    input.slots = PictureSlots();
    const MmsSaveOutcome outcome =
        SaveMmsMessage(input, [this](const std::string& title, const std::string& body,
                                     const std::array<PictureSlot, 3>& slots) {
            // The busy cursor lasts only while the post runs.
            wxBusyCursor busy;
            return PostMmsMessage(m_pOwner->Http(), settings::ServiceHost(), settings::WebPort(),
                                  m_pOwner->State().m_strId, title, body, slots, Stamp());
        });
    // Only a saved message gets a box without an icon; every other outcome gets the error icon.
    ShowBox(MmsSaveText(outcome),
            outcome == MmsSaveOutcome::Saved ? BoxIcon::None : BoxIcon::Error);
}

// Without a runner the box is not opened and the result is false.
bool CMMSEditDlg::RunSavedBox() { return m_services.messageBox && m_services.messageBox(*this); }

void CMMSEditDlg::OnLoaded() {
    // Loaded texts count as the user's, so neither the focus handlers nor the save treat them as
    // placeholders.
    m_pView->m_editBody->m_bEdited = true;
    m_bTitleEdited = true;
    UpdateColours();
    FocusAtEnd(m_pView->m_editBody);
}

ViewPopup* CMMSEditDlg::OpenSpecialChars() {
    // With no palette service nothing is opened and nullptr is returned.
    return m_services.specialChars ? m_services.specialChars(*this) : nullptr;
}

}  // namespace pellora
