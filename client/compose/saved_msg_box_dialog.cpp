/*
 * Base of the modal saved-message boxes: it owns the SavedMsgBox list logic, which calls back into
 * this window, and routes the buttons and timer 1 into it. A derived box calls WireButtons after
 * building its controls. ShowModal runs OnInitDialog, which loads the list once through LoadOnce
 * and arms the timer whose tick shows the current page. A choice ends through EndChosen and a
 * cancel through OnCancel, and each of them empties the list and stops the timer.
 */
#include "client/compose/saved_msg_box_dialog.h"

#include "client/compose/saved_msg_controls.h"
#include "client/widgets/dialog_keys.h"
#include "client/widgets/shell_font.h"
#include "platform/ui_trace.h"

namespace pellora {
namespace {

constexpr int kTimerId = 1;

}  // namespace

SavedMsgBoxDialog::SavedMsgBoxDialog(wxWindow* parent, int templateId, const char* caption,
                                     long style, SavedMsgBoxConfig config, std::size_t readSize)
    : wxDialog(parent, templateId, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               style),
      m_box(std::move(config), *this, SavedBoxPageReader(readSize)),
      m_timer(this, kTimerId) {
    SetFont(ShellFont());
}

// Stopping the timer here keeps a tick from reaching a destroyed box.
SavedMsgBoxDialog::~SavedMsgBoxDialog() { m_timer.Stop(); }

void SavedMsgBoxDialog::WireButtons(std::span<const int> selectIds,
                                    std::span<const int> deleteIds) {
    // With no escape or affirmative id, the dialog never ends itself on Esc or Enter; only the
    // bound handlers end it.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    SwallowEnterAndEsc(*this);
    BindSavedPaging(
        *this, [this] { OnPrevPage(); }, [this] { OnNextPage(); }, [this] { OnCancel(); });
    for (std::size_t i = 0; i < selectIds.size(); ++i) {
        // Slot numbers start at 1, so the id at index 0 is slot 1.
        const int n = static_cast<int>(i) + 1;
        Bind(
            wxEVT_BUTTON, [this, n](wxCommandEvent&) { OnSelect(n); }, selectIds[i]);
    }
    for (std::size_t i = 0; i < deleteIds.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        Bind(
            wxEVT_BUTTON, [this, n](wxCommandEvent&) { OnDelete(n); }, deleteIds[i]);
    }
    Bind(wxEVT_TIMER, &SavedMsgBoxDialog::OnTimer, this, kTimerId);
}

int SavedMsgBoxDialog::ShowModal() {
    // Runs before the modal loop, so the list is already loaded and the timer armed when the
    // window first shows.
    OnInitDialog();
    CentreOnScreen();
    ui_trace::Window(GetTitle().utf8_string());
    return wxDialog::ShowModal();
}

bool SavedMsgBoxDialog::LoadOnce() {
    if (m_bInitDone) return false;
    // The flag is set before loading, so any later call returns false without loading again.
    m_bInitDone = true;
    m_box.FreeItems();
    m_box.LoadMessages(LoggedIn(), UserId());
    return true;
}

bool SavedMsgBoxDialog::LoggedIn() const { return SavedOwnerLoggedIn(MainView()); }
std::string SavedMsgBoxDialog::UserId() const { return SavedOwnerUserId(MainView()); }

void SavedMsgBoxDialog::SetBoxTitle(const std::string& title) { SetSavedTitle(*this, title); }

void SavedMsgBoxDialog::OnPrevPage() { m_box.OnPrevPage(); }
void SavedMsgBoxDialog::OnNextPage() { m_box.OnNextPage(); }

void SavedMsgBoxDialog::OnDelete(int n) { m_box.Delete(n, LoggedIn(), UserId()); }

void SavedMsgBoxDialog::EndChosen() {
    m_box.FreeItems();
    m_timer.Stop();
    if (IsModal()) EndModal(wxID_OK);
}

void SavedMsgBoxDialog::OnCancel() {
    m_box.FreeItems();
    m_timer.Stop();
    // Only a running modal loop is ended; a close event outside one just empties the box.
    if (IsModal()) EndModal(wxID_CANCEL);
}

void SavedMsgBoxDialog::OnTimer(wxTimerEvent&) {
    m_timer.Stop();
    m_box.ShowPage(m_box.Page());
}

}  // namespace pellora
