/*
 * Behaviour of the LMS editor kept away from any window: two edited flags and the placeholder,
 * limit, counter, reset, load and save rules, applied through LmsEditFields. Every length check
 * uses CheckLmsText, with 64 bytes for the title or 2000 for the body. The counter changes only
 * while the body is within its limit. The change handlers only report whether a cut is due; the
 * caller then runs CutTitle or CutBody. LmsSaveText and LmsSaveIcon turn a save outcome into box
 * text and an icon.
 */
#include "client/compose/lms_edit_model.h"

#include "client/compose/lms_text_rules.h"
#include "client/compose/lms_texts.h"
#include "client/sending/sms_text.h"
#include "platform/cp949.h"

namespace pellora {

// Saved breaks out to the final return, so any value not matched by a case also gets the saved
// text.
const char* LmsSaveText(LmsSaveOutcome outcome) {
    switch (outcome) {
        case LmsSaveOutcome::NotLoggedIn:
            return lms_texts::kNotLoggedIn;
        case LmsSaveOutcome::NothingToSave:
            return lms_texts::kNothingToSave;
        case LmsSaveOutcome::Failed:
            return lms_texts::kPostFailed;
        case LmsSaveOutcome::Saved:
            break;
    }
    return lms_texts::kSaved;
}

BoxIcon LmsSaveIcon(LmsSaveOutcome outcome) {
    return outcome == LmsSaveOutcome::Saved ? BoxIcon::None : BoxIcon::Error;
}

LmsEditModel::LmsEditModel(LmsEditFields& fields) : m_fields(fields) {}

void LmsEditModel::ShowPlaceholders() {
    m_fields.SetTitle(cp949::FromUtf8(lms_texts::kTitlePlaceholder));
    m_fields.SetBody(cp949::FromUtf8(lms_texts::kBodyPlaceholder));
}

void LmsEditModel::OnSetfocusTitle() {
    // After the first clear the flag stays true until OnReset, so later focus keeps what was
    // typed.
    if (m_bTitleEdited) return;
    m_fields.SetTitle({});
    m_bTitleEdited = true;
}

void LmsEditModel::OnSetfocusBody() {
    if (!m_bBodyEdited) {
        m_fields.SetBody({});
        m_bBodyEdited = true;
    }
    // The counter is refreshed on every focus, even when the placeholder was already gone.
    UpdateCounter();
}

bool LmsEditModel::OnChangeTitle() const {
    return CheckLmsText(m_fields.Title(), kLmsTitleLimit).over;
}

bool LmsEditModel::OnChangeBody() {
    const LmsCheck check = CheckLmsText(m_fields.Body(), kLmsBodyLimit);
    // For example, a body of 2001 bytes returns true and leaves the counter at its previous text
    // until CutBody shows the cut count.
    if (check.over) return true;
    m_fields.SetCounter(LmsCounterText(check.count));
    return false;
}

void LmsEditModel::CutTitle() {
    const LmsCheck check = CheckLmsText(m_fields.Title(), kLmsTitleLimit);
    // Within the limit neither the text nor the focus changes.
    if (!check.over) return;
    m_fields.SetTitle(check.cut);
    m_fields.FocusTitle();
}

void LmsEditModel::CutBody() {
    const LmsCheck check = CheckLmsText(m_fields.Body(), kLmsBodyLimit);
    if (!check.over) return;
    // The replacement is a change of its own: the counter then shows the cut text's count.
    m_fields.SetBody(check.cut);
    // SetBody sends no change notification, so the counter is brought up to date here.
    UpdateCounter();
    m_fields.FocusBody();
}

void LmsEditModel::OnReset() {
    ShowPlaceholders();
    m_fields.SetCounter(lms_texts::kCounterZero);
    m_bBodyEdited = false;
    m_bTitleEdited = false;
}

void LmsEditModel::OnLoaded() {
    m_bBodyEdited = true;
    m_bTitleEdited = true;
    m_fields.FocusBody();
}

void LmsEditModel::ClearBodyPlaceholder() {
    if (m_bBodyEdited) return;
    m_fields.SetBody({});
    m_bBodyEdited = true;
}

LmsSaveOutcome LmsEditModel::Save(bool loggedIn, const LmsPost& post) const {
    const std::string body = m_fields.Body();
    // A title still showing its placeholder is sent as an empty string.
    const std::string title = m_bTitleEdited ? m_fields.Title() : std::string();
    // The login check comes first, so a logged-out user with an empty body is told to log in.
    if (!loggedIn) return LmsSaveOutcome::NotLoggedIn;
    if (body.empty() || !m_bBodyEdited) return LmsSaveOutcome::NothingToSave;
    // Title and body are escaped only here, just before posting; a return code of 0 counts as
    // saved.
    const int rc = post(EscapeSavedMessage(title), EscapeSavedMessage(body));
    return rc == 0 ? LmsSaveOutcome::Saved : LmsSaveOutcome::Failed;
}

void LmsEditModel::UpdateCounter() {
    const LmsCheck check = CheckLmsText(m_fields.Body(), kLmsBodyLimit);
    // Past the limit the counter keeps its last text.
    if (!check.over) m_fields.SetCounter(LmsCounterText(check.count));
}

}  // namespace pellora
