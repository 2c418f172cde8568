/*
 * Shows the reject-file table, loaded from the shared state's work directory, as a checkbox list
 * in a modal dialog whose buttons add a chosen file, delete selected rows and apply the table.
 * ShowModal runs OnInitDialog first, which builds the columns once and loads the table. Every
 * later change goes to the table and is followed by ShowRows, which redraws every row from it.
 * Applying saves the table, shows a summary box and may pass the summary's total to the
 * setRejectTitle callback.
 */
#include "client/rejects/reject_list_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>

#include "client/rejects/reject_summary.h"
#include "client/shell/shared_state.h"
#include "client/widgets/dialog_keys.h"
#include "client/widgets/shell_font.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"
#include "platform/ui_trace.h"
#include "platform/wx/wx_cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

/// Pixels per dialog unit of template 262 (both directions).
constexpr int kUnit = 2;

// Dialog units scale by kUnit in both directions: Units(7, 90) gives the pixel point (14, 180).
wxPoint Units(int x, int y) { return wxPoint(x * kUnit, y * kUnit); }
wxSize UnitSize(int w, int h) { return wxSize(w * kUnit, h * kUnit); }

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

constexpr const char* kApplied = "적용";
constexpr const char* kFilter = "텍스트화일 (*.txt, *.dat) | *.txt;*.dat|";

}  // namespace

CRejectListDlg::CRejectListDlg(wxWindow* parent, const SharedState& state,
                               RejectListDlgServices services)
    : wxDialog(parent, kTemplateId, Utf8("수신거부 목록"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      m_state(state),
      m_services(std::move(services)),
      m_table(state.m_szWorkDir) {
    SetFont(ShellFont());
    m_listFiles = new wxListCtrl(this, IDC_LIST_FILES, Units(7, 7), UnitSize(277, 76),
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    new wxButton(this, IDC_ADD, Utf8("추가"), Units(7, 90), UnitSize(50, 14));
    new wxButton(this, IDC_DELETE, Utf8("삭제"), Units(61, 90), UnitSize(50, 14));
    auto* ok = new wxButton(this, wxID_OK, Utf8("적용"), Units(180, 90), UnitSize(50, 14));
    new wxButton(this, wxID_CANCEL, Utf8("닫기"), Units(234, 90), UnitSize(50, 14));
    ok->SetDefault();
    SetClientSize(UnitSize(291, 111));
    // With neither id set, wxDialog gives Esc and the OK button no closing role of its own;
    // closing is left to OnOK and OnCancel, so a failed save keeps the dialog open.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddFile(); }, IDC_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Ticking and unticking both go to OnClickList, which copies the box's new state into the
    // table.
    m_listFiles->Bind(wxEVT_LIST_ITEM_CHECKED, &CRejectListDlg::OnClickList, this);
    m_listFiles->Bind(wxEVT_LIST_ITEM_UNCHECKED, &CRejectListDlg::OnClickList, this);
    // Enter and Esc do nothing: the dialog closes only by its buttons or its close box.
    SwallowEnterAndEsc(*this);
}

int CRejectListDlg::ShowModal() {
    OnInitDialog();
    CentreOnParent();
    ui_trace::Window(GetTitle().utf8_string());
    return wxDialog::ShowModal();
}

void CRejectListDlg::OnInitDialog() {
    // The guard makes a second ShowModal keep the list as it is rather than insert the columns and
    // load the table again.
    if (m_initialised) return;
    m_initialised = true;
    m_listFiles->EnableCheckBoxes(true);
    m_listFiles->InsertColumn(0, Utf8("적용"), wxLIST_FORMAT_CENTRE, 100);
    m_listFiles->InsertColumn(1, Utf8("명칭"), wxLIST_FORMAT_CENTRE, 150);
    m_listFiles->InsertColumn(2, Utf8("수신거부 화일명"), wxLIST_FORMAT_CENTRE, 300);
    LoadRejectSettings();
}

void CRejectListDlg::LoadRejectSettings() {
    m_table.Load();
    ShowRows();
}

void CRejectListDlg::AddRow(const std::string& state, const std::string& name,
                            const std::string& path) {
    m_table.AddRow(state, name, path);
    ShowRows();
}

void CRejectListDlg::ShowRows() {
    // Rows are rebuilt from scratch in table order, so list item i is table row i.
    m_listFiles->DeleteAllItems();
    const std::vector<RejectRow>& rows = m_table.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long item = m_listFiles->InsertItem(static_cast<long>(i), wxString());
        m_listFiles->SetItem(item, 1, WxFromCp949(rows[i].name));
        m_listFiles->SetItem(item, 2, WxFromCp949(rows[i].path));
        ShowTick(static_cast<int>(item), rows[i].ticked);
    }
}

void CRejectListDlg::ShowTick(int row, bool ticked) {
    m_listFiles->SetItem(row, 0, ticked ? Utf8(kApplied) : wxString());
    if (m_listFiles->IsItemChecked(row) != ticked) m_listFiles->CheckItem(row, ticked);
}

void CRejectListDlg::OnClickList(wxListEvent& event) {
    const int row = static_cast<int>(event.GetIndex());
    // An index outside the table's rows is ignored, so SetTicked only gets a row the table holds.
    if (row < 0 || row >= static_cast<int>(m_table.Rows().size())) return;
    const bool ticked = m_listFiles->IsItemChecked(row);
    m_table.SetTicked(row, ticked);
    m_listFiles->SetItem(row, 0, ticked ? Utf8(kApplied) : wxString());
}

void CRejectListDlg::ShowError(const std::string& text) {
    BoxRequest box;
    box.text = text;
    box.icon = BoxIcon::Error;
    box.owner = "dialog";
    box.window = WxOwnerWindow::Of(this);
    m_services.boxes->Show(box);
}

void CRejectListDlg::OnAddFile() {
    // A full table is refused before a file is asked for.
    if (m_table.Full()) {
        ShowError(RejectAddRefusalText(RejectAddResult::Full));
        return;
    }
    const std::optional<std::string> chosen =
        m_services.chooser->ChooseOpen("열기", kFilter, WxOwnerWindow::Of(this));
    // A cancelled file dialog ends the add without a box.
    if (!chosen) return;
    const RejectAddResult result = m_table.AddFile(*chosen);
    // Any refusal from AddFile is shown with its own text and leaves the list as it was.
    if (result != RejectAddResult::Added) {
        ShowError(RejectAddRefusalText(result));
        return;
    }
    ShowRows();
}

void CRejectListDlg::OnDelete() {
    std::vector<int> selected;
    // Walks every selected item from the top; since the list mirrors the table, these indices are
    // table rows.
    for (long item = m_listFiles->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
         item != -1;
         item = m_listFiles->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        selected.push_back(static_cast<int>(item));
    }
    if (selected.empty()) {
        ShowError("삭제할 항목이 없습니다.");
        return;
    }
    m_table.Remove(selected);
    ShowRows();
}

void CRejectListDlg::OnOK() {
    // When saving fails, the error box is shown and the dialog stays open with the table as
    // edited.
    if (!m_table.Apply()) {
        ShowError(RejectSaveFailedText());
        return;
    }
    // The summary box comes before EndModal, while the dialog is still shown to own it.
    ShowSummary();
    EndModal(wxID_OK);
}

void CRejectListDlg::OnCancel() {
    // Outside a modal loop there is nothing to end, so the window is only hidden.
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        Hide();
    }
}

void CRejectListDlg::ShowSummary() {
    // Each reject file is counted through CountRejectFile below, which shows an error box naming
    // any file that is missing.
    const RejectSummary summary = BuildRejectSummary(
        m_table.TablePath(), [this](const std::string& path) { return CountRejectFile(path); });
    BoxRequest box;
    box.text = summary.text;
    box.caption = RejectSummaryCaption();
    box.icon = BoxIcon::None;
    box.owner = "dialog";
    box.window = WxOwnerWindow::Of(this);
    m_services.boxes->Show(box);
    // The title gets the total only when logged in and when a callback was supplied.
    if (m_state.m_bLogin && m_services.setRejectTitle) m_services.setRejectTitle(summary.total);
}

int CRejectListDlg::CountRejectFile(const std::string& path) {
    return pellora::CountRejectFile(
        path, [this](const std::string& missing) { ShowError(RejectSummaryMissingText(missing)); });
}

// Returns true only when the dialog ended by OK, which happens only after Apply succeeded.
bool RunRejectListDlg(wxWindow* parent, const SharedState& state,
                      const RejectListDlgServices& services) {
    CRejectListDlg dlg(parent, state, services);
    return dlg.ShowModal() == wxID_OK;
}

}  // namespace pellora
