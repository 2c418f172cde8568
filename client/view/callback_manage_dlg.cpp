/*
 * The callback-number dialog. ShowModal first sets up the list and fills it from the server's
 * detail page. OnDelete hands the ticked rows to RunCallbackDelete with a request that deletes one
 * number on the server, and OnCancel makes the owning view reload its list before ending. All
 * traffic goes through the owner's HTTP client, so SetOwner must come first; without an owner the
 * list stays empty and delete does nothing.
 */
#include "client/view/callback_manage_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "client/account/callback_delete.h"
#include "client/account/callback_reply.h"
#include "client/account/view_pages.h"
#include "client/account/view_texts.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "client/widgets/dialog_keys.h"
#include "client/widgets/shell_font.h"
#include "platform/http_client.h"
#include "platform/settings.h"
#include "platform/ui_trace.h"
#include "platform/wx/wx_cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

// Replies longer than this many bytes are cut, and the cut is passed on to the parser.
constexpr std::size_t kDialogReadSize = 8192;

// The list control's rows as the delete loop sees them.
class ListRows : public CallbackRows {
  public:
    // Indices are list rows and column 0 holds the number. Remove deletes the row, so every later
    // row moves up one index.
    explicit ListRows(wxListCtrl& list) : m_list(list) {}
    int Count() const override { return m_list.GetItemCount(); }
    bool IsTicked(int i) const override { return m_list.IsItemChecked(i); }
    std::string Number(int i) const override { return Cp949FromWx(m_list.GetItemText(i, 0)); }
    void Remove(int i) override { m_list.DeleteItem(i); }

  private:
    wxListCtrl& m_list;
};

}  // namespace

CCallbackManageDlg::CCallbackManageDlg(wxWindow* parent)
    : wxDialog(parent, view_id::kCallbackDialog, wxString::FromUTF8("회신번호관리"),
               wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU) {
    SetFont(ShellFont());
    m_list =
        new wxListCtrl(this, view_id::kCallbackListCtrl, wxDefaultPosition, wxSize(310, 420),
                       wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, view_id::kCallbackDelete, wxString::FromUTF8("삭제")), 0,
                 wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("닫기")), 0);
    auto* root = new wxBoxSizer(wxVERTICAL);
    root->Add(m_list, 1, wxEXPAND | wxALL, 8);
    root->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // Fits the dialog to the 310 by 420 list with a margin of 8 all round, over the button row
    // with 삭제 and 닫기 pushed to the right.
    SetSizerAndFit(root);
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, view_id::kCallbackDelete);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Every close request goes to OnCancel and is never vetoed, so the close box acts as 닫기.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Enter and Esc do nothing here.
    SwallowEnterAndEsc(*this);
}

int CCallbackManageDlg::ShowModal() {
    OnInitDialog();
    CentreOnParent();
    ui_trace::Window(GetTitle().utf8_string());
    return wxDialog::ShowModal();
}

void CCallbackManageDlg::OnInitDialog() {
    // Columns already present mean the dialog was set up before, so a second ShowModal keeps the
    // loaded list without asking the server again.
    if (m_list->GetColumnCount() > 0) return;
    m_list->EnableCheckBoxes(true);
    m_list->InsertColumn(0, wxString::FromUTF8("회신번호"), wxLIST_FORMAT_CENTRE, 130);
    m_list->InsertColumn(1, wxString::FromUTF8("등록일"), wxLIST_FORMAT_CENTRE, 150);
    LoadNumbers();
}

bool CCallbackManageDlg::HttpGet(HttpClient& http, const std::string& host,
                                 const std::string& object, std::string& reply, bool* cut) {
    const HttpGetResult result =
        http.ReadPage({host, settings::WebPort(), object, kDialogReadSize}, reply);
    if (cut) *cut = result.truncated;
    return result.ok;
}

bool CCallbackManageDlg::HttpRequest(HttpClient& http, const std::string& host,
                                     const std::string& object) {
    std::string discarded;
    return HttpGet(http, host, object, discarded);
}

void CCallbackManageDlg::LoadNumbers() {
    // Cleared first, so a failed read or a missing owner leaves the list empty.
    m_list->DeleteAllItems();
    CPellora2View* owner = m_pOwner;
    if (!owner) return;
    std::string reply;
    bool cut = false;
    if (!HttpGet(owner->Http(), settings::ServiceHost(), CallbackDetailPage(owner->State().m_strId),
                 reply, &cut)) {
        BoxRequest box;
        box.text = texts::kServerTrouble;
        box.icon = BoxIcon::Error;
        box.owner = "dialog";
        box.window = WxOwnerWindow::Of(this);
        owner->Boxes().Show(box);
        return;
    }
    // Each pair goes to the top, so the list shows the pairs in reverse order.
    for (const CallbackDetail& row : ParseCallbackDetail(reply, cut)) {
        // Row 0 each time, so pairs A, B, C end up listed as C, B, A.
        m_list->InsertItem(0, WxFromCp949(row.number));
        m_list->SetItem(0, 1, WxFromCp949(row.date));
    }
}

void CCallbackManageDlg::OnDelete() {
    if (!m_pOwner) return;
    ListRows rows(*m_list);
    BoxRequest box;
    box.owner = "dialog";
    box.window = WxOwnerWindow::Of(this);
    // The lambda refers to the locals id and http, which live only until OnDelete returns.
    const std::string id = m_pOwner->State().m_strId;
    HttpClient& http = m_pOwner->Http();
    RunCallbackDelete(rows, m_pOwner->Boxes(), box, [&id, &http](const std::string& number) {
        return HttpRequest(http, settings::ServiceHost(), DeleteCallbackPage(id, number));
    });
}

void CCallbackManageDlg::OnCancel() {
    // The owner reloads even when nothing was deleted. After that, a modal run ends with
    // wxID_CANCEL and a modeless one is only hidden.
    if (m_pOwner) m_pOwner->RefreshCallbackList();
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        Hide();
    }
}

}  // namespace pellora
