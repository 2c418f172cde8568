#include "client/compose/sms_msg_box_dlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/compose/saved_msg_controls.h"
#include "client/compose/saved_msg_texts.h"
#include "client/send/pellora2_view.h"
#include "client/shell/click_edit.h"
#include "client/shell/dialog_keys.h"
#include "client/shell/edit_dblclk.h"
#include "client/shell/shell_font.h"
#include "platform/cp949.h"
#include "platform/http_get.h"
#include "platform/settings.h"
#include "platform/ui_trace.h"

namespace pellora {
namespace {

constexpr std::size_t kSmsBoxReadSize = 1024;
constexpr int kTimerId = 1;

SavedMsgBoxConfig SmsBoxConfig() {
    SavedMsgBoxConfig config;
    config.name = "메세지 저장함";
    config.perPage = 6;
    config.widths = kSmsSavedWidths;
    config.listPage = "getsmsmsg.jsp";
    config.deletePage = "delsmsmsg.jsp";
    return config;
}

bool ReadSmsBoxPage(const std::string& target, std::string& reply) {
    return HttpGet(settings::ServiceHost(), target, reply, kSmsBoxReadSize).ok;
}

}  // namespace

CSMSMsgBoxDlg::CSMSMsgBoxDlg(wxWindow* parent)
    : wxDialog(parent, kTemplateId, wxString::FromUTF8("메세지 저장함"), wxDefaultPosition,
               wxDefaultSize, wxCAPTION),
      m_box(SmsBoxConfig(), *this, &ReadSmsBoxPage),
      m_timer(this, kTimerId) {
    SetFont(ShellFont());
    BuildControls();
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    SwallowEnterAndEsc(*this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrevPage(); }, kPrevId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextPage(); }, kNextId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    for (int n = 1; n <= 6; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        Bind(
            wxEVT_BUTTON, [this, n](wxCommandEvent&) { OnSelect(n); }, kSelectIds[i]);
        Bind(
            wxEVT_BUTTON, [this, n](wxCommandEvent&) { OnDelete(n); }, kDeleteIds[i]);
    }
    Bind(EVT_EDIT_DBLCLK, &CSMSMsgBoxDlg::OnEditDblClk, this);
    Bind(wxEVT_TIMER, &CSMSMsgBoxDlg::OnTimer, this, kTimerId);
    Bind(wxEVT_PAINT, &CSMSMsgBoxDlg::OnPaint, this);
    // The box has no close box; a close asked for by the window manager is 닫기.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

CSMSMsgBoxDlg::~CSMSMsgBoxDlg() { m_timer.Stop(); }

void CSMSMsgBoxDlg::BuildControls() {
    // Everything on white.
    SetBackgroundColour(*wxWHITE);
    const wxSize slotSize = ConvertDialogToPixels(wxSize(88, 78));
    auto* grid = new wxFlexGridSizer(2, 3, ConvertDialogToPixels(wxSize(0, 6)).y,
                                     ConvertDialogToPixels(wxSize(6, 0)).x);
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

int CSMSMsgBoxDlg::ShowModal() {
    OnInitDialog();
    CentreOnScreen();
    ui_trace::Window(GetTitle().utf8_string());
    return wxDialog::ShowModal();
}

void CSMSMsgBoxDlg::OnInitDialog() {
    if (m_bInitDone) return;
    m_bInitDone = true;
    m_box.FreeItems();
    m_box.LoadMessages(LoggedIn(), UserId());
    m_timer.StartOnce(kFirstShowMs);
    m_box.UpdateTitle();
}

bool CSMSMsgBoxDlg::LoggedIn() const { return m_pOwner && m_pOwner->State().m_bLogin; }
std::string CSMSMsgBoxDlg::UserId() const { return m_pOwner ? m_pOwner->State().m_strId : ""; }

void CSMSMsgBoxDlg::ShowSlots(const std::vector<const CMsgBoxItem*>& slots) {
    for (std::size_t i = 0; i < m_editSlot.size(); ++i) {
        const CMsgBoxItem* item = i < slots.size() ? slots[i] : nullptr;
        m_editSlot[i]->ChangeValue(item ? SavedToControl(item->m_szMsg) : wxString());
    }
}

void CSMSMsgBoxDlg::SetBoxTitle(const std::string& title) { SetSavedTitle(*this, title); }

void CSMSMsgBoxDlg::ShowError(const char* text) {
    if (m_pOwner) ShowSavedError(m_pOwner->Boxes(), this, text);
}

void CSMSMsgBoxDlg::OnPrevPage() { m_box.OnPrevPage(); }
void CSMSMsgBoxDlg::OnNextPage() { m_box.OnNextPage(); }

void CSMSMsgBoxDlg::OnSelect(int n) {
    const CMsgBoxItem* item = m_box.Choose(n);
    if (!item) return;
    if (m_pOwner && m_pOwner->m_editMessage) {
        // A change like typing: the SMS text's counter and its byte cut run on it.
        m_pOwner->m_editMessage->SetValue(SavedToControl(item->m_szMsg));
    }
    m_box.FreeItems();
    m_timer.Stop();
    if (IsModal()) EndModal(wxID_OK);
}

void CSMSMsgBoxDlg::OnDelete(int n) { m_box.Delete(n, LoggedIn(), UserId()); }

void CSMSMsgBoxDlg::OnCancel() {
    m_box.FreeItems();
    m_timer.Stop();
    if (IsModal()) EndModal(wxID_CANCEL);
}

void CSMSMsgBoxDlg::OnEditDblClk(wxCommandEvent& event) {
    for (std::size_t i = 0; i < m_editSlot.size(); ++i) {
        if (event.GetEventObject() == m_editSlot[i]) {
            OnSelect(static_cast<int>(i) + 1);
            return;
        }
    }
}

void CSMSMsgBoxDlg::OnTimer(wxTimerEvent&) {
    m_timer.Stop();
    m_box.ShowPage(m_box.Page());
}

void CSMSMsgBoxDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The slots are filled again a quarter of a second after the box was last painted.
    if (m_bInitDone && IsModal()) m_timer.StartOnce(kPaintShowMs);
}

ViewModalRunner MakeSmsMsgBoxRunner() {
    return [](CPellora2View& view) {
        CSMSMsgBoxDlg dlg(nullptr);
        dlg.SetOwner(&view);
        return dlg.ShowModal() == wxID_OK;
    };
}

}  // namespace pellora
