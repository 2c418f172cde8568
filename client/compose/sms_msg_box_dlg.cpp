/*
 * Builds the SMS saved-message box: six multi-line slot edits in a 2 by 3 grid, each with its
 * select and delete buttons, above the paging and close buttons. The shared base handles loading,
 * paging and deletion. This class fills the slot edits with message texts and treats a double
 * click on an edit as choosing that slot. It hands a chosen text to its owning main view before
 * ending the box. Timer 1 fills the slots 500 ms after opening and again after each paint.
 */
#include "client/compose/sms_msg_box_dlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/compose/saved_msg_controls.h"
#include "client/compose/saved_msg_texts.h"
#include "client/view/main_view_host.h"
#include "client/widgets/click_edit.h"
#include "client/widgets/edit_dblclk.h"
#include "platform/wx/readable_labels.h"

namespace pellora {
namespace {

constexpr std::size_t kSmsBoxReadSize = 1024;

SavedMsgBoxConfig SmsBoxConfig() {
    return {"메세지 저장함", 6, kSmsSavedWidths, "getsmsmsg.jsp", "delsmsmsg.jsp"};
}

}  // namespace

CSMSMsgBoxDlg::CSMSMsgBoxDlg(wxWindow* parent)
    : SavedMsgBoxDialog(parent, kTemplateId, "메세지 저장함", wxCAPTION, SmsBoxConfig(),
                        kSmsBoxReadSize) {
    BuildControls();
    UseReadableLabels(*this);
    // The box has no close box; a close asked for by the window manager is 닫기.
    WireButtons(kSelectIds, kDeleteIds);
    Bind(EVT_EDIT_DBLCLK, &CSMSMsgBoxDlg::OnEditDblClk, this);
    Bind(wxEVT_PAINT, &CSMSMsgBoxDlg::OnPaint, this);
}

void CSMSMsgBoxDlg::BuildControls() {
    // Everything on white.
    SetBackgroundColour(*wxWHITE);
    // Sizes are given in dialog units and converted, so the layout follows the font.
    const wxSize slotSize = ConvertDialogToPixels(wxSize(88, 78));
    auto* grid = new wxFlexGridSizer(2, 3, ConvertDialogToPixels(wxSize(0, 6)).y,
                                     ConvertDialogToPixels(wxSize(6, 0)).x);
    // The grid fills row by row, so slots 1 to 3 sit on top and 4 to 6 below; index i lands in row
    // i / 3, column i % 3.
    for (std::size_t i = 0; i < 6; ++i) {
        auto* edit = new CClickEdit(this, kSlotIds[i], {}, wxDefaultPosition, slotSize,
                                    wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
        edit->SetBackgroundColour(*wxWHITE);
        m_editSlot[i] = edit;
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        auto* select = new wxButton(this, kSelectIds[i], wxString::FromUTF8(saved_texts::kSelect));
        auto* remove = new wxButton(this, kDeleteIds[i], wxString::FromUTF8(saved_texts::kDelete));
        select->SetBackgroundColour(*wxWHITE);
        remove->SetBackgroundColour(*wxWHITE);
        buttons->Add(select, 1, wxRIGHT, 4);
        buttons->Add(remove, 1);
        auto* cell = new wxBoxSizer(wxVERTICAL);
        cell->Add(edit, 1, wxEXPAND | wxBOTTOM, 4);
        cell->Add(buttons, 0, wxEXPAND);
        grid->Add(cell, 1, wxEXPAND);
    }
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, kPrevId, wxString::FromUTF8(saved_texts::kPrev)), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, kNextId, wxString::FromUTF8(saved_texts::kNext)), 0);
    bottom->AddStretchSpacer();
    auto* close = new wxButton(this, wxID_CANCEL, wxString::FromUTF8(saved_texts::kClose));
    close->SetDefault();
    bottom->Add(close, 0);
    auto* root = new wxBoxSizer(wxVERTICAL);
    root->Add(grid, 1, wxEXPAND | wxALL, 8);
    root->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(root);
}

void CSMSMsgBoxDlg::OnInitDialog() {
    // A second call does nothing, so the timer is armed only once.
    if (!LoadOnce()) return;
    m_timer.StartOnce(kFirstShowMs);
    m_box.UpdateTitle();
}

void CSMSMsgBoxDlg::ShowSlots(const std::vector<const CMsgBoxItem*>& slots) {
    for (std::size_t i = 0; i < m_editSlot.size(); ++i) {
        const CMsgBoxItem* item = i < slots.size() ? slots[i] : nullptr;
        // ChangeValue sets the text without sending a text-change event, and the slots past the
        // given items are emptied.
        m_editSlot[i]->ChangeValue(item ? SavedToControl(item->m_szMsg) : wxString());
    }
}

void CSMSMsgBoxDlg::ShowError(const char* text) {
    // Without an owner, no error box is shown.
    if (m_pOwner) ShowSavedError(m_pOwner->Boxes(), this, text);
}

void CSMSMsgBoxDlg::OnSelect(int n) {
    const CMsgBoxItem* item = m_box.Choose(n);
    // A null item means slot n holds nothing, and the box stays open.
    if (!item) return;
    // A change like typing: the SMS text's counter and its byte cut run on it.
    if (m_pOwner) m_pOwner->PutSmsText(item->m_szMsg);
    // Called only after the text is handed on, since EndChosen frees the list's items.
    EndChosen();
}

void CSMSMsgBoxDlg::OnEditDblClk(wxCommandEvent& event) {
    const wxObject* object = event.GetEventObject();
    // SavedSlotOf gives 0 for an event from anything other than a slot edit, and such an event is
    // ignored.
    if (const int n = SavedSlotOf(object, m_editSlot)) OnSelect(n);
}

void CSMSMsgBoxDlg::OnPaint(wxPaintEvent&) {
    // A paint handler must create a wxPaintDC even when it draws nothing.
    wxPaintDC dc(this);
    // The slots are filled again a quarter of a second after the box was last painted.
    if (InitDone() && IsModal()) m_timer.StartOnce(kPaintShowMs);
}

ViewModalRunner MakeSmsMsgBoxRunner() {
    return [](MainViewHost& view) {
        CSMSMsgBoxDlg dlg(nullptr);
        dlg.SetOwner(&view);
        return dlg.ShowModal() == wxID_OK;
    };
}

}  // namespace pellora
