#pragma once
// The address-book manager: the groups as a tree, the entries of the selected group in a
// ticked list, the hand-over of ticked entries to the main view, and every change command.

#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "client/addressbook/addr_book_model.h"
#include "client/addressbook/addr_posts.h"
#include "client/shell/shared_state.h"
#include "platform/message_box.h"

class wxMenu;

namespace pellora {

class CAddrListCtrl;
class HttpClient;

/// ":::: 주소록" (template 288). Loads everything from the web server at every opening; always
/// ends with wxID_CANCEL; "입력" appends the ticked entries to state.m_strNumbers.
class CAddrBookDlg : public wxDialog {
  public:
    /// Shows a context menu at the cursor (the toolkit's pop-up menu by default).
    using MenuShower = std::function<void(CAddrBookDlg& dlg, wxMenu& menu)>;
    /// Runs a child dialog modally and returns its end code (ShowModal by default).
    using DialogRunner = std::function<int(wxDialog& dialog)>;

    /// The dialog over the frame's shared state; boxes shows every box, http reads the pages and
    /// posts the changes.
    CAddrBookDlg(wxWindow* parent, SharedState& state, MessageBoxService& boxes, HttpClient& http);
    ~CAddrBookDlg() override;

    /// Loads the dialog; when a load ended it, returns wxID_CANCEL without showing it.
    int ShowModal() override;
    /// The opening: tree root, list columns, both loads, one tree item per group. false when
    /// a load ended the dialog.
    bool OnInitDialog();
    /// Whether the dialog has ended (outside a modal run).
    bool Ended() const { return m_bEnded; }

    /// Reads the group page into the cache; false after its box when it ended the dialog.
    bool LoadGroups();
    /// Reads the entry page into the cache; false after its box when it ended the dialog.
    bool LoadEntries();
    /// GETs object from host into m_strReply (emptied first); false when no reply arrived.
    bool HttpGet(const std::string& host, const std::string& object);

    /// The selected tree item becomes the current group and its entries the rows.
    void OnSelchangedTree();
    /// A right click at a point of the tree (client coordinates): selects the item there (or
    /// nothing) and shows the menu of the root or of a group.
    void OnRclickTree(const wxPoint& point);
    /// The tick box of row was set to ticked.
    void OnTickRow(int row, bool ticked);
    /// A click on a header column: 0 ticks or unticks all, 1, 2 and 4 sort.
    void OnColumnClick(int column);
    /// A context-menu command (its number).
    void OnCommand(int command);
    /// "입력": appends the ticked entries to the hand-over text.
    void OnOK();
    /// "닫기" and the close box: empties the caches and ends the dialog.
    void OnCancel();

    /// Selects the first group item of that name (CP949); nothing when none has it.
    void SelectGroup(const std::string& name);
    /// Empties everything and loads groups and entries again; no group is selected.
    void ReloadAll();
    /// The row takes the texts and is redrawn.
    void UpdateRow(const std::string& name, const std::string& phone, const std::string& memo,
                   int row);
    /// Sets every row's tick and redraws the rows.
    void SetAllTicks(bool ticked);

    // Changes.
    /// 신규그룹생성.
    void OnNewGroup();
    /// 신규 주소록 등록.
    void OnNewEntries();
    /// 주소록 이동.
    void MoveEntries();
    /// 주소록 삭제.
    void DeleteEntries();
    /// A double click on row (-1 beside every row): edits that entry.
    void OnDblclkList(int row);

    /// Shows a box owned by the dialog.
    BoxResult Box(const std::string& text, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok);
    /// Whether the user is logged in; when not, shows the login box and ends the dialog.
    bool CheckLogin();
    /// Where the posts go now.
    AddrPostTarget PostTarget() const;

    /// The caches and rows.
    AddrBook& Book() { return m_book; }
    /// The frame's shared state.
    SharedState& State() { return m_state; }
    /// The box service.
    MessageBoxService& Boxes() { return m_boxes; }
    /// The group tree (control 1058).
    wxTreeCtrl* Tree() const { return m_wndTree; }
    /// The entry list (control 1028).
    CAddrListCtrl* List() const { return m_wndList; }
    /// The root item "주소록".
    wxTreeItemId RootItem() const { return m_hRootItem; }
    /// The text of the last page read.
    const std::string& Reply() const { return m_strReply; }

    /// Replaces the context-menu shower (tests).
    void SetMenuShower(MenuShower shower) { m_showMenu = std::move(shower); }
    /// Replaces the child-dialog runner (tests).
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

  private:
    void EndManager();
    void AddRootItem();
    void FitListToColumns();
    void FillTree();
    void AddGroupItem(const std::string& name, bool added);
    void ShowRows();
    void OnTreeRightDown(wxMouseEvent& event);
    void OnMenuCommand(wxCommandEvent& event);

    SharedState& m_state;
    MessageBoxService& m_boxes;
    HttpClient& m_http;
    AddrBook m_book;
    wxTreeCtrl* m_wndTree = nullptr;
    CAddrListCtrl* m_wndList = nullptr;
    wxImageList m_imgTree;
    wxTreeItemId m_hRootItem;
    std::string m_strReply;
    bool m_bEnded = false;
    bool m_bRebuilding = false;
    MenuShower m_showMenu;
    DialogRunner m_runDialog;
};

}  // namespace pellora
