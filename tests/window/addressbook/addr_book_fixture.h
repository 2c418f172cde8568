#pragma once
// The address-book manager over the simulator's address book, beside a real main view.

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <memory>
#include <string>
#include <vector>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_list_ctrl.h"
#include "platform/cp949.h"
#include "tests/support/wx/real_seams.h"
#include "tests/support/sim_process.h"
#include "tests/window/send/view_fixture.h"

namespace pellora::test {

/// A simulator, a main view in its frame, and the manager opened over them.
class AddrBookFixture : public ViewFixture {
  protected:
    explicit AddrBookFixture(SimOptions options = {}) : sim(std::move(options)) {}

    void SetUp() override {
        sim.applyEnvironment();
        ViewFixture::SetUp();
        state.m_bLogin = true;
        state.m_strId = "testuser";
    }
    void TearDown() override {
        dlg.reset();
        ViewFixture::TearDown();
    }

    /// Makes the manager and runs its opening; whether it opened.
    bool OpenBook() {
        dlg = std::make_unique<CAddrBookDlg>(frame, state, boxes, SharedWindowHttpClient());
        dlg->SetMenuShower([this](CAddrBookDlg&, wxMenu& menu) {
            std::vector<std::string> items;
            for (wxMenuItem* item : menu.GetMenuItems())
                items.push_back(item->GetItemLabelText().utf8_string());
            menus.push_back(items);
        });
        const bool opened = dlg->OnInitDialog();
        if (opened) {
            dlg->Show();
            EXPECT_TRUE(WaitShown(dlg.get()));
        }
        return opened;
    }

    /// Texts (UTF-8) of the root's children.
    std::vector<std::string> GroupItems() {
        std::vector<std::string> out;
        wxTreeCtrl* tree = dlg->Tree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(dlg->RootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(dlg->RootItem(), cookie))
            out.push_back(tree->GetItemText(item).utf8_string());
        return out;
    }
    wxTreeItemId GroupItem(const std::string& utf8) {
        wxTreeCtrl* tree = dlg->Tree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(dlg->RootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(dlg->RootItem(), cookie))
            if (tree->GetItemText(item).utf8_string() == utf8) return item;
        return {};
    }
    /// The list's texts (UTF-8) of a column, as it shows them.
    std::vector<std::string> ListColumn(int column) {
        std::vector<std::string> out;
        for (long r = 0; r < dlg->List()->GetItemCount(); ++r)
            out.push_back(dlg->List()->GetItemText(r, column).utf8_string());
        return out;
    }
    void SelectGroup(const std::string& utf8) { dlg->SelectGroup(cp949::FromUtf8(utf8)); }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& b : boxes.Boxes()) out.push_back(b.text);
        return out;
    }
    /// The http requests the simulator logged with their targets.
    std::vector<std::string> Targets() {
        std::vector<std::string> out;
        for (const Json::Value& r : sim.logEntries("http", "request"))
            out.push_back(r["target"].asString());
        return out;
    }

    SimProcess sim;
    std::unique_ptr<CAddrBookDlg> dlg;
    std::vector<std::vector<std::string>> menus;
};

}  // namespace pellora::test
