/*
 * Implements the address-book manager. Each opening clears the hand-over text, builds the tree
 * root and the list columns, then GETs groups and entries into the AddrBook cache. Selecting a
 * group asks the book for that group's rows, and SyncRowCount brings the list to the book's row
 * count. Tree context-menu commands run child dialogs through m_runDialog; moves and deletes post
 * the ticked entries as JSON and reload everything. A failed load or a missing login goes through
 * EndManager, which empties the caches, sets m_bEnded and ends the dialog with wxID_CANCEL.
 */
#include "client/addressbook/addr_book_dlg.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>

#include "client/addressbook/add_group_dlg.h"
#include "client/addressbook/addr_entry_dlg.h"
#include "client/addressbook/addr_entry_edit_dlg.h"
#include "client/addressbook/addr_group_tree.h"
#include "client/addressbook/addr_ids.h"
#include "client/addressbook/addr_list_ctrl.h"
#include "client/addressbook/addr_pages.h"
#include "client/addressbook/addr_reply.h"
#include "client/addressbook/addr_texts.h"
#include "client/addressbook/move_group_dlg.h"
#include "client/widgets/dialog_keys.h"
#include "client/widgets/shell_font.h"
#include "platform/cp949.h"
#include "platform/http_client.h"
#include "platform/settings.h"
#include "platform/wx/wx_cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

constexpr std::size_t kReadSize = 4096;
// Used both as the image list's cell size and as the glyph bitmap size; both must match for Add to
// accept the glyphs.
constexpr int kTreeImageSize = 16;

// The number column holds the row's tick box beside its number: at least wide enough for the
// box and five digits in the list's font.
int NumberColumnWidth(wxListCtrl& list, int width) {
    constexpr int kBoxMargins = 2 * 6;  // the list's margin on each side of its tick box
    constexpr int kTextMargins = 8 + 4;
    const int box = wxRendererNative::Get().GetCheckBoxSize(&list).x;
    const int digits = list.GetTextExtent("00000").x;
    // With a 13 px box and "00000" 35 px wide the floor is 13+12+35+12 = 72, so a current width of
    // 50 becomes 72 while 90 stays 90.
    return std::max(width, box + kBoxMargins + digits + kTextMargins);
}

// The width the list needs to show every column without scrolling sideways.
int ListWidthForColumns(wxListCtrl& list) {
    int width = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c) width += list.GetColumnWidth(c);
    constexpr int kBorders = 6;
    // The vertical scroll bar's width is added so the last column stays whole once the bar
    // appears.
    return width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list) + kBorders;
}

// One 16 x 16 hierarchy glyph in the colour on white (transparent).
wxBitmap TreeGlyph(const wxColour& colour) {
    // Drawn on white and then masked on white, so only the drawn shapes show; a white glyph colour
    // would vanish.
    wxBitmap bitmap(kTreeImageSize, kTreeImageSize, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(5, 1, 6, 4);
        dc.DrawLine(7, 5, 7, 8);
        dc.DrawLine(3, 8, 13, 8);
        dc.DrawLine(3, 8, 3, 11);
        dc.DrawLine(12, 8, 12, 11);
        dc.DrawRectangle(1, 11, 5, 4);
        dc.DrawRectangle(10, 11, 5, 4);
    }
    // The image list also gets white as its mask colour in OnInitDialog, which matches this mask.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

}  // namespace

CAddrBookDlg::CAddrBookDlg(wxWindow* parent, SharedState& state, MessageBoxService& boxes,
                           HttpClient& http)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(addr_texts::kCaption), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_state(state),
      m_boxes(boxes),
      m_http(http),
      m_imgTree(kTreeImageSize, kTreeImageSize, true, 3) {
    SetFont(ShellFont());
    // Dialog units make the size follow the font; the tree takes 22% and the list 72% of this
    // width.
    const wxSize whole = ConvertDialogToPixels(wxSize(428, 316));
    m_wndTree =
        new CAddrGroupTree(this, addr_id::kTree, wxSize(whole.x * 22 / 100, -1),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
    m_wndList = new CAddrListCtrl(this, addr_id::kList, m_book, wxSize(whole.x * 72 / 100, -1));
    auto* input = new wxButton(this, wxID_OK, wxString::FromUTF8(addr_texts::kInput));
    auto* close = new wxButton(this, wxID_CANCEL, wxString::FromUTF8(addr_texts::kClose));
    input->SetDefault();

    auto* panes = new wxBoxSizer(wxHORIZONTAL);
    panes->Add(m_wndTree, 0, wxEXPAND | wxRIGHT, 6);
    panes->Add(m_wndList, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(input, 0, wxRIGHT, 6);
    buttons->Add(close, 0);
    auto* root = new wxBoxSizer(wxVERTICAL);
    root->Add(panes, 1, wxEXPAND | wxALL, 8);
    root->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(root);
    SetClientSize(whole);
    Layout();
    // With no escape or affirmative id, the toolkit does not end the dialog itself. Both buttons
    // reach OnOK and OnCancel only through the bindings below, and OnOK leaves the dialog open.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    // These defaults can be replaced through SetMenuShower and SetDialogRunner.
    m_showMenu = [](CAddrBookDlg& dlg, wxMenu& menu) { dlg.PopupMenu(&menu); };
    m_runDialog = [](wxDialog& dialog) { return dialog.ShowModal(); };

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The close box goes through OnCancel as well, so the caches are emptied on every way out.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Enter and Esc do nothing here.
    SwallowEnterAndEsc(*this);
    m_wndTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) {
        // DeleteAllItems, AddRoot and Expand can raise selection changes while the tree is half
        // built; the flag keeps those from rebuilding the rows.
        if (!m_bRebuilding) OnSelchangedTree();
    });
    m_wndTree->Bind(wxEVT_RIGHT_DOWN, &CAddrBookDlg::OnTreeRightDown, this);
    // The tick events keep the book's tick of each row equal to the list's box.
    m_wndList->Bind(wxEVT_LIST_ITEM_CHECKED,
                    [this](wxListEvent& event) { OnTickRow(event.GetIndex(), true); });
    m_wndList->Bind(wxEVT_LIST_ITEM_UNCHECKED,
                    [this](wxListEvent& event) { OnTickRow(event.GetIndex(), false); });
    m_wndList->Bind(wxEVT_LIST_COL_CLICK,
                    [this](wxListEvent& event) { OnColumnClick(event.GetColumn()); });
    m_wndList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
        OnDblclkList(static_cast<int>(event.GetIndex()));
    });
    Bind(wxEVT_MENU, &CAddrBookDlg::OnMenuCommand, this);
}

CAddrBookDlg::~CAddrBookDlg() = default;

int CAddrBookDlg::ShowModal() {
    // When a load already ended the dialog, EndManager hid it instead of ending a modal run, so
    // the code is returned here without ever showing it.
    if (!OnInitDialog()) return wxID_CANCEL;
    CentreOnParent();
    return wxDialog::ShowModal();
}

bool CAddrBookDlg::OnInitDialog() {
    // The same dialog object can be opened again, so the end flag from a previous run is cleared.
    m_bEnded = false;
    // Each opening empties the hand-over text, so "입력" appends only entries ticked during this
    // opening.
    m_state.m_strNumbers.clear();
    m_bRebuilding = true;
    m_wndTree->DeleteAllItems();
    m_imgTree.RemoveAll();
    // The order fixes the indexes: 0 (red) is the root, 1 (blue) is a group, and 2 (purple) is the
    // selected image of a loaded group.
    m_imgTree.Add(TreeGlyph(wxColour(0xE0, 0x20, 0x20)), *wxWHITE);
    m_imgTree.Add(TreeGlyph(wxColour(0x20, 0x40, 0xE0)), *wxWHITE);
    m_imgTree.Add(TreeGlyph(wxColour(0x90, 0x20, 0xB0)), *wxWHITE);
    m_wndTree->SetImageList(&m_imgTree);
    AddRootItem();
    m_bRebuilding = false;
    // Columns, styles and the header check image are set up only on the first opening.
    if (m_wndList->GetColumnCount() == 0) {
        m_wndList->SetFullRowSelect(true);
        m_wndList->SetGridLines(true);
        m_wndList->SetCheckboxes(true);
        m_wndList->SetHeadings(addr_texts::kHeadings);
        m_wndList->SetHeaderCheckImage();
        FitListToColumns();
    }
    // The rows are cleared and the list resynced before the caches they come from are emptied.
    m_book.ClearRows();
    m_wndList->SyncRowCount();
    m_book.ClearEntries();
    m_book.ClearGroups();
    const bool groups = LoadGroups();
    const bool entries = LoadEntries();
    // The tree is filled only when both loads succeeded and neither ended the dialog.
    if (!groups || !entries || m_bEnded) return false;
    FillTree();
    wxWindow* input = FindWindow(wxID_OK);
    if (input) input->SetFocus();
    return true;
}

void CAddrBookDlg::AddRootItem() {
    m_hRootItem = m_wndTree->AddRoot(wxString::FromUTF8(addr_texts::kRoot), 0, 0);
    // The toolkit's tree marks a new root as selected without telling anyone; no item is
    // selected until the user selects one, so a first click on the root selects it.
    m_wndTree->Unselect();
}

// Widens the number column, then grows the dialog by what the columns need beyond the list's
// width. For example, columns needing 500 px in a 460 px list grow the client area by 40 px; the
// minimum size keeps the layout from shrinking the list back.
void CAddrBookDlg::FitListToColumns() {
    m_wndList->SetColumnWidth(addr_column::kNo,
                              NumberColumnWidth(*m_wndList, m_wndList->GetColumnWidth(0)));
    const int wanted = ListWidthForColumns(*m_wndList);
    const int grow = wanted - m_wndList->GetSize().x;
    if (grow <= 0) return;
    m_wndList->SetMinSize(wxSize(wanted, -1));
    const wxSize client = GetClientSize();
    SetClientSize(wxSize(client.x + grow, client.y));
    Layout();
}

void CAddrBookDlg::FillTree() {
    m_bRebuilding = true;
    for (const AddrGroupRecord& group : m_book.m_listGroups) AddGroupItem(group.grpname, false);
    m_wndTree->Expand(m_hRootItem);
    m_bRebuilding = false;
}

// Groups added during this opening keep image 1 when selected, while loaded groups switch to image
// 2.
void CAddrBookDlg::AddGroupItem(const std::string& name, bool added) {
    m_wndTree->AppendItem(m_hRootItem, WxFromCp949(name), 1, added ? 1 : 2);
}

bool CAddrBookDlg::HttpGet(const std::string& host, const std::string& object) {
    // The page is read as JSON kind; only the ok flag decides success, and the text lands in
    // m_strReply for the parser.
    return m_http
        .ReadPage({host, settings::WebPort(), object, kReadSize, PageKind::Json}, m_strReply)
        .ok;
}

// A login failure has already ended the dialog through CheckLogin. A read or parse failure shows
// its box first, then ends the dialog, so the caller just stops on false.
bool CAddrBookDlg::LoadGroups() {
    if (!CheckLogin()) return false;
    if (!HttpGet(settings::ServiceHost(), AddrGroupPage(m_state.m_strId))) {
        Box(addr_texts::kServerTrouble, BoxIcon::Error);
        EndManager();
        return false;
    }
    // The user id is passed along with the reply and the target list.
    if (!ParseAddrGroups(m_strReply, m_state.m_strId, m_book.m_listGroups)) {
        Box(addr_texts::kParseError, BoxIcon::Error);
        EndManager();
        return false;
    }
    return true;
}

bool CAddrBookDlg::LoadEntries() {
    if (!CheckLogin()) return false;
    if (!HttpGet(settings::ServiceHost(), AddrEntryPage(m_state.m_strId))) {
        Box(addr_texts::kServerTrouble, BoxIcon::Error);
        EndManager();
        return false;
    }
    if (!ParseAddrEntries(m_strReply, m_state.m_strId, m_book.m_listEntries)) {
        Box(addr_texts::kParseError, BoxIcon::Error);
        EndManager();
        return false;
    }
    return true;
}

// Every box carries this dialog as its window, so it appears over the manager rather than over the
// frame.
BoxResult CAddrBookDlg::Box(const std::string& text, BoxIcon icon, BoxButtons buttons) {
    BoxRequest box;
    box.text = text;
    box.icon = icon;
    box.buttons = buttons;
    box.owner = "dialog";
    box.window = WxOwnerWindow::Of(this);
    return m_boxes.Show(box);
}

// On false the dialog has already ended, so every caller must return at once.
bool CAddrBookDlg::CheckLogin() {
    if (m_state.m_bLogin) return true;
    Box(addr_texts::kNotLoggedIn, BoxIcon::Error);
    EndManager();
    return false;
}

AddrPostTarget CAddrBookDlg::PostTarget() const {
    return {settings::ServiceHost(), settings::WebPort(), &m_http};
}

// During OnInitDialog the dialog is not modal yet, so it is hidden with wxID_CANCEL as its code
// instead of ending a modal run.
void CAddrBookDlg::EndManager() {
    m_book.ClearEntries();
    m_book.ClearRows();
    m_book.ClearGroups();
    if (m_wndList) m_wndList->SyncRowCount();
    m_bEnded = true;
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

void CAddrBookDlg::OnCancel() { EndManager(); }

void CAddrBookDlg::ShowRows() { m_wndList->SyncRowCount(); }

void CAddrBookDlg::OnSelchangedTree() {
    const wxTreeItemId item = m_wndTree->GetSelection();
    // The item text is turned back into CP949 to match the cache; with nothing selected the group
    // is empty.
    const std::string group = item.IsOk() ? Cp949FromWx(m_wndTree->GetItemText(item)) : "";
    m_book.ClearRows();
    m_wndList->SyncRowCount();
    // Resetting the header check keeps the previous group's "all ticked" state from showing over
    // the new rows.
    m_wndList->ResetHeaderCheck();
    m_book.SelectRows(group);
    ShowRows();
}

void CAddrBookDlg::SelectGroup(const std::string& name) {
    if (!m_hRootItem.IsOk()) return;
    wxTreeItemIdValue cookie;
    // Only the root's direct children are searched, and the first match wins.
    for (wxTreeItemId item = m_wndTree->GetFirstChild(m_hRootItem, cookie); item.IsOk();
         item = m_wndTree->GetNextChild(m_hRootItem, cookie)) {
        if (Cp949FromWx(m_wndTree->GetItemText(item)) == name) {
            m_wndTree->SelectItem(item);
            return;
        }
    }
}

void CAddrBookDlg::ReloadAll() {
    m_book.ClearRows();
    m_wndList->SyncRowCount();
    m_bRebuilding = true;
    m_wndTree->DeleteAllItems();
    // The root handle is cleared so SelectGroup and OnNewGroup skip the tree if a load below ends
    // the dialog; the root is rebuilt only after both loads succeed.
    m_hRootItem = wxTreeItemId();
    m_bRebuilding = false;
    m_book.m_strCurGroup.clear();
    m_book.ClearEntries();
    m_book.ClearGroups();
    const bool groups = LoadGroups();
    const bool entries = LoadEntries();
    if (!groups || !entries || m_bEnded) return;
    m_bRebuilding = true;
    AddRootItem();
    m_bRebuilding = false;
    FillTree();
}

void CAddrBookDlg::UpdateRow(const std::string& name, const std::string& phone,
                             const std::string& memo, int row) {
    m_book.UpdateRow(name, phone, memo, row);
    // The book is told about any row, but only a row that exists in the list is redrawn.
    if (row >= 0 && row < m_book.RowCount()) m_wndList->RefreshItem(row);
}

void CAddrBookDlg::SetAllTicks(bool ticked) {
    m_book.SetAllTicks(ticked);
    m_wndList->Refresh();
}

void CAddrBookDlg::OnTickRow(int row, bool ticked) {
    m_book.SetRowTick(row, ticked);
    if (row >= 0 && row < m_book.RowCount()) m_wndList->RefreshItem(row);
}

void CAddrBookDlg::OnColumnClick(int column) {
    if (column == addr_column::kNo) {
        // Column 0 toggles the header's tick box, and that new state is applied to every row.
        SetAllTicks(m_wndList->ToggleHeaderCheck(0));
        return;
    }
    if (!AddrBook::IsSortColumn(column)) return;
    // Each click sorts the opposite way from the list's current direction for that header.
    const bool ascending = !m_wndList->GetSortAscending();
    m_wndList->SetSortColumn(column, ascending);
    {
        wxBusyCursor wait;
        m_book.SortByColumn(column, ascending);
    }
    m_wndList->Refresh();
}

void CAddrBookDlg::OnTreeRightDown(wxMouseEvent& event) { OnRclickTree(event.GetPosition()); }

void CAddrBookDlg::OnRclickTree(const wxPoint& point) {
    int flags = 0;
    const wxTreeItemId item = m_wndTree->HitTest(point, flags);
    // Only hits on the item's icon, label, indent, right side or button count; a click on empty
    // space does not.
    const bool onItem =
        item.IsOk() && (flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL |
                                 wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMRIGHT |
                                 wxTREE_HITTEST_ONITEMBUTTON)) != 0;
    if (!onItem) {
        m_wndTree->Unselect();
        m_wndTree->UnselectAll();
        // The handler is called here directly so the rows follow the cleared selection.
        OnSelchangedTree();
        return;
    }
    // Selecting first makes the clicked group current before any menu command runs.
    m_wndTree->SelectItem(item);
    wxMenu menu;
    auto add = [&menu](int command, const char* text) {
        // Commands are mapped to toolkit ids here and back through CommandOfWxId in OnMenuCommand.
        menu.Append(addr_id::WxIdOfCommand(command), wxString::FromUTF8(text));
    };
    if (item == m_hRootItem) {
        add(addr_id::kCmdNewGroup, addr_texts::kMenuNewGroup);
    } else {
        add(addr_id::kCmdNewEntries, addr_texts::kMenuNewEntries);
        add(addr_id::kCmdMove, addr_texts::kMenuMove);
        add(addr_id::kCmdDelete, addr_texts::kMenuDelete);
    }
    m_showMenu(*this, menu);
}

void CAddrBookDlg::OnMenuCommand(wxCommandEvent& event) {
    OnCommand(addr_id::CommandOfWxId(event.GetId()));
}

void CAddrBookDlg::OnCommand(int command) {
    switch (command) {
        case addr_id::kCmdNewGroup:
            OnNewGroup();
            break;
        case addr_id::kCmdNewEntries:
            OnNewEntries();
            break;
        case addr_id::kCmdMove:
            MoveEntries();
            break;
        case addr_id::kCmdDelete:
            DeleteEntries();
            break;
        default:
            break;
    }
}

void CAddrBookDlg::OnOK() {
    if (!m_state.m_bLogin) {
        m_state.m_strNumbers.clear();
        Box(addr_texts::kNotLoggedIn, BoxIcon::Error);
        OnCancel();
        return;
    }
    // k is how many ticked entries were appended to the hand-over text; zero leaves the dialog
    // waiting for ticks.
    const int k = m_book.AppendTicked(m_state.m_strNumbers);
    if (k == 0) {
        Box(addr_texts::kNothingChosen, BoxIcon::Error);
        return;
    }
    const int total = AddrBook::AddToHandOverTotal(k);
    char text[160];
    // The box shows this time's count and the total returned by AddToHandOverTotal; the dialog
    // stays open for more hand-overs.
    std::snprintf(text, sizeof text, addr_texts::kHandedOver, k, total);
    Box(text, BoxIcon::None);
}

// ---------------------------------------------------------------------------------------------
// Changes

void CAddrBookDlg::OnNewGroup() {
    if (!CheckLogin()) return;
    CAddGroupDlg dlg(this);
    dlg.SetOwner(this);
    // The child dialog posts the group itself; on wxID_OK only the local cache and tree are
    // updated, with no reload.
    if (m_runDialog(dlg) != wxID_OK) return;
    const std::string name = dlg.GetGroupName();
    m_book.AddGroupRecord(name);
    if (m_hRootItem.IsOk()) AddGroupItem(name, true);
}

void CAddrBookDlg::OnNewEntries() {
    if (!CheckLogin()) return;
    CAddrEntryDlg dlg(this);
    dlg.SetGroupName(m_book.m_strCurGroup);
    dlg.SetOwner(this);
    if (m_runDialog(dlg) != wxID_OK) return;
    // The current group's rows are rebuilt from the book after the entry dialog ends with wxID_OK.
    m_book.ClearRows();
    m_wndList->SyncRowCount();
    m_book.SelectRows(m_book.m_strCurGroup);
    ShowRows();
}

void CAddrBookDlg::MoveEntries() {
    if (!CheckLogin()) return;
    if (m_book.GetTickedCount() == 0) {
        Box(addr_texts::kNoneTicked, BoxIcon::Error);
        return;
    }
    // The source group is read before the child dialog runs, so the post and the message name the
    // group the entries came from.
    const std::string from = m_book.m_strCurGroup;
    CMoveGroupDlg dlg(this);
    dlg.SetOwner(this);
    dlg.SetCurrentGroup(from);
    if (m_runDialog(dlg) != wxID_OK) return;
    const std::string target = dlg.GetNewGroup();
    std::string json;
    int k = 0;
    // all and k come from BuildCheckedJson and go unchanged into the post and the result box.
    const bool all = m_book.BuildCheckedJson(m_state.m_strId, json, k);
    if (PostMoveEntries(PostTarget(), m_state.m_strId, all, from, target, json) != 0) {
        Box(addr_texts::kPostFailed, BoxIcon::Error);
        return;
    }
    ReloadAll();
    char text[512];
    std::snprintf(text, sizeof text, addr_texts::kMoved, cp949::ToUtf8(from).c_str(),
                  cp949::ToUtf8(target).c_str(), k);
    Box(text, BoxIcon::None);
    // ReloadAll leaves no group selected, so the target is selected afterwards unless the reload
    // ended the dialog.
    if (!m_bEnded) SelectGroup(target);
}

void CAddrBookDlg::DeleteEntries() {
    if (!CheckLogin()) return;
    const int n = m_book.GetTickedCount();
    if (n == 0) {
        Box(addr_texts::kNoneTicked, BoxIcon::Error);
        return;
    }
    const wxTreeItemId item = m_wndTree->GetSelection();
    // The question and the result message use the selected item's text, while the post uses the
    // book's current group.
    const std::string group = item.IsOk() ? Cp949FromWx(m_wndTree->GetItemText(item)) : "";
    char question[512];
    std::snprintf(question, sizeof question, addr_texts::kDeleteQuestion,
                  cp949::ToUtf8(group).c_str(), n);
    if (Box(question, BoxIcon::Error, BoxButtons::YesNo) != BoxResult::Yes) return;
    std::string json;
    int k = 0;
    const bool all = m_book.BuildCheckedJson(m_state.m_strId, json, k);
    if (PostDeleteEntries(PostTarget(), m_state.m_strId, all, m_book.m_strCurGroup, json) != 0) {
        Box(addr_texts::kPostFailed, BoxIcon::Error);
        return;
    }
    ReloadAll();
    char text[512];
    std::snprintf(text, sizeof text, addr_texts::kDeleted, cp949::ToUtf8(group).c_str(), k);
    Box(text, BoxIcon::None);
    // When all is set no group is selected again; otherwise the same group is shown after the
    // reload.
    if (!all && !m_bEnded) SelectGroup(group);
}

void CAddrBookDlg::OnDblclkList(int row) {
    // A double click beside every row gives -1, which is ignored.
    if (row < 0 || row >= m_book.RowCount()) return;
    if (!CheckLogin()) return;
    CAddrEntryEditDlg dlg(this);
    // The edit dialog receives the row index with the name, number, memo and current group texts.
    dlg.SetEntry(m_book.CellText(row, addr_column::kName), m_book.CellText(row, addr_column::kHpNo),
                 m_book.CellText(row, addr_column::kMemo), m_book.m_strCurGroup, row);
    dlg.SetOwner(this);
    m_runDialog(dlg);
}

}  // namespace pellora
