/*
 * LMS form of SavedMsgBoxDialog. The base gets the caption, three slots, the LMS width table, the
 * list and delete pages, and a 4096 read size. This class builds three title, body and button
 * columns plus previous, next and close buttons, and fills the slots the base's m_box hands it. A
 * chosen message is written into the owning editor before the box ends. On opening the list is
 * loaded once, then a 500 ms one-shot timer is armed and the title updated.
 */
#include "client/compose/lms_msg_box_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/saved_msg_controls.h"
#include "client/compose/saved_msg_texts.h"
#include "client/widgets/click_edit.h"
#include "client/widgets/edit_dblclk.h"

namespace pellora {
namespace {

constexpr std::size_t kLmsBoxReadSize = 4096;

SavedMsgBoxConfig LmsBoxConfig() {
    // The 3 matches the three slots built by BuildControls and ShowSlots.
    return {"[LMS] 메세지 저장함", 3, kLmsSavedWidths, "getlmsmsg.jsp", "dellmsmsg.jsp"};
}

}  // namespace

CLMSMsgBoxDlg::CLMSMsgBoxDlg(MessageBoxService& boxes, wxWindow* parent)
    : SavedMsgBoxDialog(parent, kTemplateId, "메시지 저장함 [LMS]",
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, LmsBoxConfig(), kLmsBoxReadSize),
      m_boxes(boxes) {
    // The controls must exist before WireButtons binds the select and delete ids and before double
    // clicks are bound.
    BuildControls();
    WireButtons(kSelectIds, kDeleteIds);
    Bind(EVT_EDIT_DBLCLK, &CLMSMsgBoxDlg::OnEditDblClk, this);
}

void CLMSMsgBoxDlg::BuildControls() {
    // Sizes are given in dialog units, so they scale with the dialog's font.
    const wxSize titleSize = ConvertDialogToPixels(wxSize(130, 14));
    const wxSize bodySize = ConvertDialogToPixels(wxSize(130, 170));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Index i is slot i + 1; each slot takes its ids from the i-th entry of the id arrays.
    for (std::size_t i = 0; i < 3; ++i) {
        m_editTitle[i] = new CClickEdit(this, kTitleIds[i], {}, wxDefaultPosition, titleSize, 0);
        // Multiline edits of this toolkit take no length limit; the body shown is at most
        // 3999 bytes, so it never reaches kBodyLimit characters.
        m_editBody[i] = new CClickEdit(this, kBodyIds[i], {}, wxDefaultPosition, bodySize,
                                       wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxVSCROLL);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(this, kSelectIds[i], wxString::FromUTF8(saved_texts::kSelect)), 1,
                     wxRIGHT, 4);
        buttons->Add(new wxButton(this, kDeleteIds[i], wxString::FromUTF8(saved_texts::kDelete)),
                     1);
        auto* cell = new wxBoxSizer(wxVERTICAL);
        cell->Add(m_editTitle[i], 0, wxEXPAND | wxBOTTOM, 4);
        cell->Add(m_editBody[i], 1, wxEXPAND | wxBOTTOM, 4);
        cell->Add(buttons, 0, wxEXPAND);
        // Only the first two columns get a right margin, which leaves 8 px between columns and
        // none after the last.
        row->Add(cell, 1, wxEXPAND | (i < 2 ? wxRIGHT : 0), 8);
    }
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, kPrevId, wxString::FromUTF8(saved_texts::kPrev)), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, kNextId, wxString::FromUTF8(saved_texts::kNext)), 0);
    bottom->AddStretchSpacer();
    // The wxID_CANCEL id lets the standard dialog handling end the modal loop as a cancel.
    bottom->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8(saved_texts::kClose)), 0);
    auto* root = new wxBoxSizer(wxVERTICAL);
    root->Add(row, 1, wxEXPAND | wxALL, 8);
    root->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // The dialog takes the size the sizers need.
    SetSizerAndFit(root);
}

void CLMSMsgBoxDlg::OnInitDialog() {
    // If the list cannot be loaded, the timer is not armed and the title is not updated.
    if (!LoadOnce()) return;
    m_timer.StartOnce(kFirstShowMs);
    m_box.UpdateTitle();
}

// The main view is reached through the owning editor's owner; it is nullptr while no editor is
// set.
MainViewHost* CLMSMsgBoxDlg::MainView() const { return m_pOwner ? m_pOwner->m_pOwner : nullptr; }

void CLMSMsgBoxDlg::ShowSlots(const std::vector<const CMsgBoxItem*>& slots) {
    for (std::size_t i = 0; i < 3; ++i) {
        // A page with fewer than three items blanks the remaining slots; for example, two items
        // leave slot 3 empty.
        const CMsgBoxItem* item = i < slots.size() ? slots[i] : nullptr;
        m_editTitle[i]->ChangeValue(item ? SavedToControl(item->m_szTitle) : wxString());
        m_editBody[i]->ChangeValue(item ? SavedToControl(item->m_szMsg) : wxString());
    }
}

void CLMSMsgBoxDlg::ShowError(const char* text) { ShowSavedError(m_boxes, this, text); }

void CLMSMsgBoxDlg::OnSelect(int n) {
    // n runs from 1 to 3. A slot with no item yields nullptr, and the box stays open.
    const CMsgBoxItem* item = m_box.Choose(n);
    if (!item) return;
    // The editor marks its title and body as edited when the box ends with OK.
    if (m_pOwner) m_pOwner->PutMessage(item->m_szTitle, item->m_szMsg);
    EndChosen();
}

void CLMSMsgBoxDlg::OnEditDblClk(wxCommandEvent& event) {
    const wxObject* object = event.GetEventObject();
    // A result of 0 means the object is not a title edit, so the body edits are tried next. A
    // double click on neither edit does nothing.
    const int n = SavedSlotOf(object, m_editTitle);
    if (const int slot = n ? n : SavedSlotOf(object, m_editBody)) OnSelect(slot);
}

LmsModalRunner MakeLmsMsgBoxRunner(MessageBoxService& boxes) {
    // The shared runner is instantiated for this box and the LMS editor.
    return SavedBoxRunner<CLMSMsgBoxDlg, CLMSEditDlg>(boxes);
}

}  // namespace pellora
