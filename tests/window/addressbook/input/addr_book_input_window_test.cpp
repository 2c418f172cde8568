// The address book under real pointer input: a book of 10,000 entries (a reply of more than
// 1 MiB) opened and sorted, the root clicked first, the header's and the rows' tick boxes, the
// tree's right click, and a move and a deletion in a generated book of 10,000 entries. These tests
// run alone, as the pointer is the display's.

#include <gtest/gtest.h>
#include <json/json.h>
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/uiaction.h>

#include <fstream>
#include <string>
#include <vector>

#include "../addr_book_fixture.h"
#include "client/addressbook/addr_ids.h"
#include "client/addressbook/move_group_dlg.h"
#include "tests/support/temp_folder.h"

namespace pellora::test {
namespace {

constexpr int kBigGroupEntries = 10000;

// A seed whose user has the group "대량" of 10,000 entries and three entries filed under the
// root's own name.
std::string WriteBigSeed(const TempFolder& dir) {
    Json::Value account;
    account["id"] = "testuser";
    account["password"] = "testpass";
    Json::Value group;
    group["idx"] = "1";
    group["grpname"] = "대량";
    account["groups"].append(group);
    for (int n = 0; n < kBigGroupEntries + 3; ++n) {
        Json::Value entry;
        const bool root = n >= kBigGroupEntries;
        char name[32];
        std::snprintf(name, sizeof name, "이름%05d", n);
        char phone[32];
        std::snprintf(phone, sizeof phone, "010%08d", n);
        entry["idx"] = std::to_string(100 + n);
        entry["groupname"] = root ? "주소록" : "대량";
        entry["credate"] = "2024-01-05 12:00:00";
        entry["hpno"] = phone;
        entry["name"] = name;
        entry["etc"] = "대학 동기 모임에서 만난 친구들의 연락처 메모";
        account["entries"].append(entry);
    }
    Json::Value seed;
    seed["accounts"].append(account);
    const std::string path = dir.File("seed.json");
    std::ofstream(path) << Json::writeString(Json::StreamWriterBuilder(), seed);
    return path;
}

SimOptions BigSeedOptions(const TempFolder& dir) {
    SimOptions options;
    options.seed = WriteBigSeed(dir);
    return options;
}

/// The folder of the big seed: a base of the fixture, so that it exists before the simulator
/// the fixture's base starts reads the seed from it.
struct BigSeedFolder {
    TempFolder seedDir;
};

/// The manager shown on the display over the big address book.
class AddrBookInputTest : private BigSeedFolder, public AddrBookFixture {
  protected:
    AddrBookInputTest() : AddrBookFixture(BigSeedOptions(seedDir)) {}

    /// Opens the manager and waits until it is on screen.
    void OpenShown() {
        ASSERT_TRUE(OpenBook());
        dlg->Raise();
        ASSERT_TRUE(
            PumpUntilIdle("the manager shown", [&] { return dlg->Tree()->IsShownOnScreen(); }));
        EXPECT_TRUE(Settle(IdleTime::Run));
    }
    /// Moves the pointer to a point of window (client coordinates) and clicks a button there.
    void ClickAt(wxWindow* window, const wxPoint& point, int button = wxMOUSE_BTN_LEFT) {
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(point));
        EXPECT_TRUE(Settle(IdleTime::Run));
        sim.MouseClick(button);
        EXPECT_TRUE(Settle(IdleTime::Run));
    }
    /// Clicks the label of a tree item.
    void ClickItem(const wxTreeItemId& item, int button = wxMOUSE_BTN_LEFT) {
        wxRect rect;
        ASSERT_TRUE(dlg->Tree()->GetBoundingRect(item, rect, true));
        ClickAt(dlg->Tree(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), button);
    }
    /// Clicks the middle of a column of the list's header.
    void ClickHeader(int column) {
        wxWindow* header = dlg->List()->HeaderWindow();
        ASSERT_NE(header, nullptr);
        int x = 0;
        for (int c = 0; c < column; ++c) x += dlg->List()->GetColumnWidth(c);
        ClickAt(header, wxPoint(x + dlg->List()->GetColumnWidth(column) / 2,
                                header->GetClientSize().y / 2));
    }
    /// The tick box of a row, in the list's coordinates.
    wxPoint TickBoxOf(long row) {
        wxRect rect;
        dlg->List()->GetItemRect(row, rect);
        const wxSize box = wxRendererNative::Get().GetCheckBoxSize(dlg->List());
        return wxPoint(rect.x + 5 + box.x / 2, rect.y + rect.height / 2);
    }
    /// Shows the context menus as the fixture does, then picks the item with that text as the
    /// user would: its command arrives after the menu is gone.
    void PickFromMenus(const std::string& utf8) {
        dlg->SetMenuShower([this, utf8](CAddrBookDlg& shown, wxMenu& menu) {
            std::vector<std::string> items;
            for (wxMenuItem* item : menu.GetMenuItems()) {
                items.push_back(item->GetItemLabelText().utf8_string());
                if (items.back() == utf8) {
                    shown.GetEventHandler()->AddPendingEvent(
                        wxCommandEvent(wxEVT_MENU, item->GetId()));
                }
            }
            menus.push_back(items);
        });
    }
    /// The list's count, its first and last names and the last row's number (UTF-8).
    std::string Shown() {
        CReportListCtrl* list = dlg->List();
        const long n = list->GetItemCount();
        if (n == 0) return "0";
        return std::to_string(n) + " " + list->GetItemText(0, 1).utf8_string() + " " +
               list->GetItemText(n - 1, 1).utf8_string() + " " +
               list->GetItemText(n - 1, 0).utf8_string();
    }
};

TEST_F(AddrBookInputTest, TenThousandEntriesOpenShowTheirNumbersAndSortByAHeaderClick) {
    OpenShown();
    // The entry page is over a megabyte: every entry arrived and parsed.
    EXPECT_TRUE(boxes.Boxes().empty()) << (BoxTexts().empty() ? "" : BoxTexts().front());
    EXPECT_EQ(dlg->Book().m_listEntries.size(), static_cast<std::size_t>(kBigGroupEntries + 3));

    ClickItem(GroupItem("대량"));
    ASSERT_TRUE(PumpUntilIdle("the group's rows",
                              [&] { return dlg->List()->GetItemCount() == kBigGroupEntries; }));
    CReportListCtrl* list = dlg->List();
    EXPECT_EQ(list->GetItemText(kBigGroupEntries - 1, 0).utf8_string(), "10000");
    // The number column has room for five digits beside its tick box.
    const int box = wxRendererNative::Get().GetCheckBoxSize(list).x;
    EXPECT_GE(list->GetColumnWidth(0) - box - 2 * 5 - 8, list->GetTextExtent("10000").x);
    // Every column is in view without scrolling sideways.
    int columns = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) columns += list->GetColumnWidth(c);
    EXPECT_LE(columns, list->GetClientSize().x);

    ClickHeader(1);  // the header starts ascending: the first sort is descending
    ASSERT_TRUE(PumpUntilIdle("the sort", [&] { return list->Header().SortColumn() == 1; }));
    EXPECT_EQ(list->GetItemText(0, 1).utf8_string(), "이름09999");
    EXPECT_EQ(list->GetItemText(0, 0).utf8_string(), "10000");
    ClickHeader(2);
    ASSERT_TRUE(PumpUntilIdle("the second sort", [&] { return list->Header().SortColumn() == 2; }));
    EXPECT_EQ(list->GetItemText(0, 2).utf8_string(), "01000000000");
    EXPECT_EQ(list->GetItemText(kBigGroupEntries - 1, 2).utf8_string(), "01000009999");
}

TEST_F(AddrBookInputTest, TheRootClickedFirstShowsTheEntriesFiledUnderItsName) {
    OpenShown();
    // Nothing is selected at the opening, also after the toolkit's idle time.
    EXPECT_TRUE(Settle(IdleTime::Run));
    EXPECT_FALSE(dlg->Tree()->GetSelection().IsOk());
    EXPECT_EQ(dlg->List()->GetItemCount(), 0);

    ClickItem(dlg->RootItem());
    ASSERT_TRUE(PumpUntilIdle("the root's rows", [&] { return dlg->List()->GetItemCount() == 3; }));
    EXPECT_EQ(dlg->Book().m_strCurGroup, cp949::FromUtf8("주소록"));
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"이름10000", "이름10001", "이름10002"}));

    // A reload leaves nothing selected again.
    dlg->ReloadAll();
    EXPECT_TRUE(Settle(IdleTime::Run));
    EXPECT_FALSE(dlg->Tree()->GetSelection().IsOk());
    ClickItem(dlg->RootItem());
    EXPECT_TRUE(PumpUntilIdle("the root's rows after the reload",
                              [&] { return dlg->List()->GetItemCount() == 3; }));
}

TEST_F(AddrBookInputTest, TickBoxesOfTheHeaderAndTheRowsAndTheTreesRightClick) {
    OpenShown();
    ClickItem(dlg->RootItem());
    ASSERT_TRUE(PumpUntilIdle("the root's rows", [&] { return dlg->List()->GetItemCount() == 3; }));

    ClickHeader(0);
    ASSERT_TRUE(PumpUntilIdle("the header's tick on every row",
                              [&] { return dlg->Book().GetTickedCount() == 3; }));
    EXPECT_EQ(dlg->List()->Header().Image(0), CReportListCtrl::kImageTicked);

    ClickAt(dlg->List(), TickBoxOf(1));
    ASSERT_TRUE(
        PumpUntilIdle("the row's tick gone", [&] { return dlg->Book().GetTickedCount() == 2; }));
    EXPECT_FALSE(dlg->Book().IsRowTicked(1));
    // A click beside the tick box only selects the row.
    ClickAt(dlg->List(), TickBoxOf(0) + wxPoint(150, 0));
    EXPECT_TRUE(Settle(IdleTime::Run));
    EXPECT_EQ(dlg->Book().GetTickedCount(), 2);
    EXPECT_TRUE(dlg->List()->GetItemState(0, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED);

    ClickItem(GroupItem("대량"), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntilIdle("the menu", [&] { return menus.size() == 1; }));
    EXPECT_EQ(menus[0],
              (std::vector<std::string>{"신규 주소록 등록", "주소록 이동", "주소록 삭제"}));
    EXPECT_EQ(dlg->Tree()->GetItemText(dlg->Tree()->GetSelection()).utf8_string(), "대량");
    ClickItem(dlg->RootItem(), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntilIdle("the root menu", [&] { return menus.size() == 2; }));
    EXPECT_EQ(menus[1], (std::vector<std::string>{"신규그룹생성"}));
}

TEST_F(AddrBookInputTest, AGeneratedBookOfTenThousandEntriesShowsEveryEntryAfterAMoveAndADelete) {
    // Five groups of 2,000 entries each, dealt in turn: 그룹01 holds 홍길동000000, 000005, ...
    ASSERT_EQ(sim.control("addrbook?id=testuser&groups=5&entries=10000"), "ok\n");
    OpenShown();
    EXPECT_TRUE(boxes.Boxes().empty()) << (BoxTexts().empty() ? "" : BoxTexts().front());
    EXPECT_EQ(GroupItems(),
              (std::vector<std::string>{"그룹01", "그룹02", "그룹03", "그룹04", "그룹05"}));
    ClickItem(GroupItem("그룹01"));
    ASSERT_TRUE(PumpUntilIdle("the group's rows", [&] { return Shown() != "0"; }));
    EXPECT_EQ(Shown(), "2000 홍길동000000 홍길동009995 2000");

    // Every row ticked by the header and moved by the tree's menu.
    ClickHeader(0);
    ASSERT_TRUE(
        PumpUntilIdle("every row ticked", [&] { return dlg->Book().GetTickedCount() == 2000; }));
    dlg->SetDialogRunner([](wxDialog& d) {
        auto& move = dynamic_cast<CMoveGroupDlg&>(d);
        move.OnInitDialog();
        move.Combo()->SetSelection(move.Combo()->FindString(wxString::FromUTF8("그룹02")));
        move.OnOK();
        return move.GetReturnCode();
    });
    PickFromMenus("주소록 이동");
    ClickItem(GroupItem("그룹01"), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntilIdle("the move", [&] { return !boxes.Boxes().empty(); }));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"[그룹01] --> [그룹02] 로 2000 건 이동완료.!"}));
    EXPECT_EQ(dlg->Book().m_strCurGroup, cp949::FromUtf8("그룹02"));
    // The moved entries keep their place in the server's order among the target's own.
    EXPECT_EQ(Shown(), "4000 홍길동000000 홍길동009996 4000");
    EXPECT_EQ(dlg->List()->GetItemText(1, 1).utf8_string(), "홍길동000001");
    EXPECT_EQ(dlg->Book().m_listEntries.size(), 10000u);

    // All rows but the first ticked, then deleted; the question is answered Yes.
    ClickHeader(0);
    ASSERT_TRUE(
        PumpUntilIdle("every row ticked", [&] { return dlg->Book().GetTickedCount() == 4000; }));
    ClickAt(dlg->List(), TickBoxOf(0));
    ASSERT_TRUE(
        PumpUntilIdle("the first row unticked", [&] { return !dlg->Book().IsRowTicked(0); }));
    boxes.Clear();
    PickFromMenus("주소록 삭제");
    ClickItem(GroupItem("그룹02"), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntilIdle("the deletion", [&] { return boxes.Boxes().size() == 2; }));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"그룹02 그룹의 선택된 3999 개 데이터를 삭제하시겠습니까?",
                                        "[그룹02] 그룹 3999 건 삭제완료.!"}));
    EXPECT_EQ(Shown(), "1 홍길동000000 홍길동000000 1");
    EXPECT_EQ(dlg->Book().m_listEntries.size(), 6001u);
    EXPECT_EQ(GroupItems().size(), 5u);
}

}  // namespace
}  // namespace pellora::test
