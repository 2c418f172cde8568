#include "client/compose/lms_msg_box_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/saved_msg_controls.h"
#include "client/compose/saved_msg_texts.h"
#include "client/send/pellora2_view.h"
#include "client/shell/click_edit.h"
#include "client/shell/dialog_keys.h"
#include "client/shell/edit_dblclk.h"
#include "client/shell/shell_font.h"
#include "platform/http_get.h"
#include "platform/settings.h"
#include "platform/ui_trace.h"

namespace pellora {
namespace {

constexpr std::size_t kLmsBoxReadSize = 4096;
constexpr int kTimerId = 1;

SavedMsgBoxConfig LmsBoxConfig() {
    SavedMsgBoxConfig config;
    config.name = "[LMS] 메세지 저장함";
    config.perPage = 3;
    config.widths = kLmsSavedWidths;
    config.listPage = "getlmsmsg.jsp";
    config.deletePage = "dellmsmsg.jsp";
    return config;
}

bool ReadLmsBoxPage(const std::string& target, std::string& reply) {
    return HttpGet(settings::ServiceHost(), target, reply, kLmsBoxReadSize).ok;
}

}  // namespace

CLMSMsgBoxDlg::CLMSMsgBoxDlg(MessageBoxService& boxes, wxWindow* parent)
    : wxDialog(parent, kTemplateId, wxString::FromUTF8("메시지 저장함 [LMS]"), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_boxes(boxes),
      m_box(LmsBoxConfig(), *this, &ReadLmsBoxPage),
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
    for (int n = 1; n <= 3; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        Bind(
            wxEVT_BUTTON, [this, n](wxCommandEvent&) { OnSelect(n); }, kSelectIds[i]);
        Bind(
            wxEVT_BUTTON, [this, n](wxCommandEvent&) { OnDelete(n); }, kDeleteIds[i]);
    }
    Bind(EVT_EDIT_DBLCLK, &CLMSMsgBoxDlg::OnEditDblClk, this);
    Bind(wxEVT_TIMER, &CLMSMsgBoxDlg::OnTimer, this, kTimerId);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

CLMSMsgBoxDlg::~CLMSMsgBoxDlg() { m_timer.Stop(); }

void CLMSMsgBoxDlg::BuildControls() {
    const wxSize titleSize = ConvertDialogToPixels(wxSize(130, 14));
    const wxSize bodySize = ConvertDialogToPixels(wxSize(130, 170));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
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
        row->Add(cell, 1, wxEXPAND | (i < 2 ? wxRIGHT : 0), 8);
    }
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, kPrevId, wxString::FromUTF8(saved_texts::kPrev)), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, kNextId, wxString::FromUTF8(saved_texts::kNext)), 0);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8(saved_texts::kClose)), 0);
    auto* root = new wxBoxSizer(wxVERTICAL);
    root->Add(row, 1, wxEXPAND | wxALL, 8);
    root->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(root);
}

int CLMSMsgBoxDlg::ShowModal() {
    OnInitDialog();
    CentreOnScreen();
    ui_trace::Window(GetTitle().utf8_string());
    return wxDialog::ShowModal();
}

void CLMSMsgBoxDlg::OnInitDialog() {
    if (m_bInitDone) return;
    m_bInitDone = true;
    m_box.FreeItems();
    m_box.LoadMessages(LoggedIn(), UserId());
    m_timer.StartOnce(kFirstShowMs);
    m_box.UpdateTitle();
}

bool CLMSMsgBoxDlg::LoggedIn() const {
    return m_pOwner && m_pOwner->m_pOwner && m_pOwner->m_pOwner->State().m_bLogin;
}

std::string CLMSMsgBoxDlg::UserId() const {
    return m_pOwner && m_pOwner->m_pOwner ? m_pOwner->m_pOwner->State().m_strId : "";
}

void CLMSMsgBoxDlg::ShowSlots(const std::vector<const CMsgBoxItem*>& slots) {
    for (std::size_t i = 0; i < 3; ++i) {
        const CMsgBoxItem* item = i < slots.size() ? slots[i] : nullptr;
        m_editTitle[i]->ChangeValue(item ? SavedToControl(item->m_szTitle) : wxString());
        m_editBody[i]->ChangeValue(item ? SavedToControl(item->m_szMsg) : wxString());
    }
}

void CLMSMsgBoxDlg::SetBoxTitle(const std::string& title) { SetSavedTitle(*this, title); }

void CLMSMsgBoxDlg::ShowError(const char* text) { ShowSavedError(m_boxes, this, text); }

void CLMSMsgBoxDlg::OnPrevPage() { m_box.OnPrevPage(); }
void CLMSMsgBoxDlg::OnNextPage() { m_box.OnNextPage(); }

void CLMSMsgBoxDlg::OnSelect(int n) {
    const CMsgBoxItem* item = m_box.Choose(n);
    if (!item) return;
    // The editor marks its title and body as edited when the box ends with OK.
    if (m_pOwner) m_pOwner->PutMessage(item->m_szTitle, item->m_szMsg);
    m_box.FreeItems();
    m_timer.Stop();
    if (IsModal()) EndModal(wxID_OK);
}

void CLMSMsgBoxDlg::OnDelete(int n) { m_box.Delete(n, LoggedIn(), UserId()); }

void CLMSMsgBoxDlg::OnCancel() {
    m_box.FreeItems();
    m_timer.Stop();
    if (IsModal()) EndModal(wxID_CANCEL);
}

void CLMSMsgBoxDlg::OnEditDblClk(wxCommandEvent& event) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (event.GetEventObject() == m_editTitle[i] || event.GetEventObject() == m_editBody[i]) {
            OnSelect(static_cast<int>(i) + 1);
            return;
        }
    }
}

void CLMSMsgBoxDlg::OnTimer(wxTimerEvent&) {
    m_timer.Stop();
    m_box.ShowPage(m_box.Page());
}

LmsModalRunner MakeLmsMsgBoxRunner(MessageBoxService& boxes) {
    return [&boxes](CLMSEditDlg& editor) {
        CLMSMsgBoxDlg dlg(boxes, nullptr);
        dlg.SetOwner(&editor);
        return dlg.ShowModal() == wxID_OK;
    };
}

}  // namespace pellora
