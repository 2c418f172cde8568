// The address-book manager against the simulator: the opening, the tree and list, header
// sorting and ticks, the hand-over into a real main view's grid, and the failure boxes.
#include <gtest/gtest.h>

#include "addr_book_fixture.h"
#include "client/addressbook/addr_texts.h"
#include "client/recipients/grid_model.h"

namespace pellora::test {
namespace {

using AddrBookWindowTest = AddrBookFixture;

// The header's check images: image 1 is the unticked box, image 2 the ticked one.
constexpr int kUntickedBox = 1;
constexpr int kTickedBox = 2;

// Opening clears m_strNumbers and asks for testuser's group page, then the entry page. It leaves
// no group selected and the list empty until SelectGroup picks one.
TEST_F(AddrBookWindowTest, OpeningLoadsTheServersGroupsAndShowsAGroupsRowsOnSelection) {
    state.m_strNumbers = "old";
    ASSERT_TRUE(OpenBook());
    EXPECT_TRUE(state.m_strNumbers.empty());
    EXPECT_EQ(dlg->GetTitle().utf8_string(), ":::: 주소록");
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/getaddrgroup.jsp?cid=testuser",
                                                   "/getaddrdata.jsp?cid=testuser"}));
    wxTreeCtrl* tree = dlg->Tree();
    EXPECT_EQ(tree->GetItemText(dlg->RootItem()).utf8_string(), "주소록");
    EXPECT_EQ(GroupItems(), (std::vector<std::string>{"친구", "회사 동료", "customers"}));
    // A group shows image 1, and image 2 when selected, while the root's selected image is 0.
    EXPECT_EQ(tree->GetItemImage(GroupItem("친구")), 1);
    EXPECT_EQ(tree->GetItemImage(GroupItem("친구"), wxTreeItemIcon_Selected), 2);
    EXPECT_EQ(tree->GetItemImage(dlg->RootItem(), wxTreeItemIcon_Selected), 0);
    // No item is selected.
    EXPECT_FALSE(tree->GetSelection().IsOk());
    EXPECT_EQ(dlg->List()->GetItemCount(), 0);

    CReportListCtrl* list = dlg->List();
    ASSERT_EQ(list->GetColumnCount(), 5);
    const char* titles[] = {" ", "이 름", " 전화번호", " 메 모 ", " 등록일 "};
    const int widths[] = {60, 90, 120, 240, 170};
    // Each column is read through its text, format and width masks. Every title is centred, and
    // every width is exact except that of column 0.
    for (int c = 0; c < 5; ++c) {
        wxListItem col;
        col.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        list->GetColumn(c, col);
        EXPECT_EQ(col.GetText().utf8_string(), titles[c]);
        EXPECT_EQ(col.GetAlign(), wxLIST_FORMAT_CENTRE);
        // The number column also holds the tick box: it may grow to fit five digits beside it.
        if (c == 0) {
            EXPECT_GE(list->GetColumnWidth(c), widths[c]);
        } else {
            EXPECT_EQ(list->GetColumnWidth(c), widths[c]);
        }
    }
    EXPECT_EQ(list->Header().Image(0), kUntickedBox);
    EXPECT_EQ(list->GetExtendedStyle(), 0x25);

    SelectGroup("친구");
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()).utf8_string(), "친구");
    EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "이영희"}));
    EXPECT_EQ(ListColumn(2), (std::vector<std::string>{"01012345678", "01023456789"}));
    EXPECT_EQ(ListColumn(3), (std::vector<std::string>{"대학 동기", ""}));
    EXPECT_EQ(ListColumn(4),
              (std::vector<std::string>{"2024-01-05 12:00:00", "2024-01-06 12:00:00"}));
    // An unknown group name leaves the selection on 친구 and shows no box.
    SelectGroup("없는 그룹");
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()).utf8_string(), "친구");
    EXPECT_TRUE(boxes.Boxes().empty());

    // Enter and Esc do nothing.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    // Esc is sent as a char-hook event straight to the dialog's handler; the dialog must stay
    // shown and not ended.
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dlg.get());
    dlg->GetEventHandler()->ProcessEvent(key);
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_FALSE(dlg->Ended());
}

TEST_F(AddrBookWindowTest, HeaderClicksSortFlipTicksAndSurviveAGroupChange) {
    ASSERT_TRUE(OpenBook());
    SelectGroup("친구");
    CReportListCtrl* list = dlg->List();
    dlg->OnColumnClick(1);  // the header starts ascending: the first sort is descending
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"이영희", "김철수"}));
    EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(list->Header().SortColumn(), 1);
    EXPECT_FALSE(list->GetSortAscending());
    dlg->OnColumnClick(4);
    EXPECT_EQ(ListColumn(4),
              (std::vector<std::string>{"2024-01-05 12:00:00", "2024-01-06 12:00:00"}));
    EXPECT_TRUE(list->GetSortAscending());
    EXPECT_TRUE(list->Header().IsOwnerDrawn(1));
    // A click on column 3 and sort columns -1 and 5, one past the last of five columns, must
    // neither repaint the header nor move its sort column off 4.
    const int repaints = list->HeaderRepaints();
    dlg->OnColumnClick(3);
    list->SetSortColumn(-1, true);
    list->SetSortColumn(5, true);
    EXPECT_EQ(list->HeaderRepaints(), repaints);
    EXPECT_EQ(list->Header().SortColumn(), 4);

    // A click on column 0 ticks every row of the group, 2 here, and shows the ticked box in the
    // header; a second click unticks them all.
    dlg->OnColumnClick(0);
    EXPECT_EQ(dlg->Book().GetTickedCount(), 2);
    EXPECT_TRUE(list->IsItemChecked(0));
    EXPECT_EQ(list->Header().Image(0), kTickedBox);
    dlg->OnColumnClick(0);
    EXPECT_EQ(dlg->Book().GetTickedCount(), 0);

    // The list's own tick boxes reach the rows.
    list->CheckItem(1, true);
    EXPECT_TRUE(dlg->Book().IsRowTicked(1));
    list->CheckItem(1, false);
    EXPECT_FALSE(dlg->Book().IsRowTicked(1));

    // The rows are ticked again before the group changes. The new group starts with none ticked
    // and the unticked header box, but keeps sort column 4.
    dlg->OnColumnClick(0);
    SelectGroup("회사 동료");
    EXPECT_EQ(list->Header().Image(0), kUntickedBox);
    EXPECT_EQ(list->Header().SortColumn(), 4);
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"박민수"}));
    EXPECT_EQ(dlg->Book().GetTickedCount(), 0);
    EXPECT_TRUE(Settle());  // the header paints its arrow without complaint
}

TEST_F(AddrBookWindowTest, TickedEntriesReachTheMainViewsGrid) {
    ASSERT_TRUE(OpenBook());
    SelectGroup("친구");
    // With nothing ticked, OnOK shows one error box and hands nothing over.
    dlg->OnOK();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"발송 데이터을 선택하세요."}));
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_TRUE(state.m_strNumbers.empty());
    boxes.Clear();

    // HandOverTotal keeps counting across openings, so the expected total is measured from its
    // value here.
    const int before = AddrBook::HandOverTotal();
    dlg->OnTickRow(0, true);
    dlg->OnTickRow(1, true);
    // Each OnOK hands over both ticked rows, shows its own box and adds 2 to the total, so two
    // presses give before + 4. The dialog stays open.
    dlg->OnOK();
    dlg->OnOK();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text,
              " 2 건 데이터이동 완료!\n\n  총 [" + std::to_string(before + 4) + "] 건 ");
    EXPECT_EQ(boxes.Boxes()[1].icon, BoxIcon::None);
    EXPECT_EQ(boxes.Boxes()[1].caption, "알림");
    EXPECT_FALSE(dlg->Ended());

    // m_strNumbers holds both hand-overs. Rows 1 and 2 of the grid carry the first, and row 4
    // carries the second's 이영희.
    view->ImportAddressBookData(state.m_strNumbers);
    EXPECT_TRUE(Settle());
    const GridModel& m = view->m_grid->Model();
    ASSERT_EQ(m.RowCount(), 5);
    EXPECT_EQ(cp949::ToUtf8(m.Text(1, 1)), "김철수");
    EXPECT_EQ(m.Text(1, 2), "01012345678");
    EXPECT_EQ(cp949::ToUtf8(m.Text(2, 1)), "이영희");
    EXPECT_EQ(m.Text(4, 2), "01023456789");

    // A new opening starts the text afresh while the total goes on.
    dlg.reset();
    ASSERT_TRUE(OpenBook());
    EXPECT_TRUE(state.m_strNumbers.empty());
    EXPECT_EQ(AddrBook::HandOverTotal(), before + 4);
}

TEST_F(AddrBookWindowTest, HandOverWhenLoggedOutEmptiesTheTextAndEnds) {
    ASSERT_TRUE(OpenBook());
    SelectGroup("친구");
    dlg->OnTickRow(0, true);
    state.m_strNumbers = "x";
    // Logged out, OnOK empties m_strNumbers, shows the login box, ends the dialog and clears the
    // entries.
    state.m_bLogin = false;
    dlg->OnOK();
    EXPECT_TRUE(state.m_strNumbers.empty());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"로그인이 되어 있지 않습니다."}));
    EXPECT_TRUE(dlg->Ended());
    EXPECT_TRUE(dlg->Book().m_listEntries.empty());
}

TEST_F(AddrBookWindowTest, RightClicksSelectAndOfferTheMenuOfTheItem) {
    ASSERT_TRUE(OpenBook());
    wxTreeCtrl* tree = dlg->Tree();
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(dlg->RootItem(), rect, true));
    // A point 2 px in and halfway down the item's text rectangle lands on the item. The root
    // offers a one-item menu and a group a three-item menu, and a right click on a group also
    // selects it.
    dlg->OnRclickTree(rect.GetPosition() + wxPoint(2, rect.height / 2));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (std::vector<std::string>{"신규그룹생성"}));

    ASSERT_TRUE(tree->GetBoundingRect(GroupItem("친구"), rect, true));
    dlg->OnRclickTree(rect.GetPosition() + wxPoint(2, rect.height / 2));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1],
              (std::vector<std::string>{"신규 주소록 등록", "주소록 이동", "주소록 삭제"}));
    EXPECT_EQ(dlg->List()->GetItemCount(), 2);

    // A point near the bottom-right corner of the tree's client area hits no item. No menu
    // appears, the selection and current group are cleared and the list is emptied.
    dlg->OnRclickTree(wxPoint(tree->GetClientSize().x - 2, tree->GetClientSize().y - 2));
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_FALSE(tree->GetSelection().IsOk());
    EXPECT_EQ(dlg->List()->GetItemCount(), 0);
    EXPECT_TRUE(dlg->Book().m_strCurGroup.empty());
}

TEST_F(AddrBookWindowTest, ADoubleClickBesideTheRowsOpensNothing) {
    ASSERT_TRUE(OpenBook());
    int opened = 0;
    // The runner counts the dialogs that would open. Row -1, and row 0 while no group is selected,
    // must open none.
    dlg->SetDialogRunner([&](wxDialog&) {
        ++opened;
        return wxID_CANCEL;
    });
    dlg->OnDblclkList(-1);
    dlg->OnDblclkList(0);  // no group selected: no rows
    EXPECT_EQ(opened, 0);
}

// The failures of the opening: each shows its box and the dialog ends without appearing.
struct OpeningFailure {
    const char* name;
    std::vector<std::string> faults;
    bool login;
    std::vector<std::string> boxes;
};

// The faults go to the simulator through the base constructor, because the simulator is made with
// the fixture, before SetUp applies its environment.
class AddrBookOpeningFailureTest : public AddrBookFixture,
                                   public ::testing::WithParamInterface<OpeningFailure> {
  protected:
    AddrBookOpeningFailureTest() : AddrBookFixture(WithFaults(GetParam().faults)) {}
};

TEST_P(AddrBookOpeningFailureTest, ShowsItsBoxesAndEndsWithoutAppearing) {
    const OpeningFailure& c = GetParam();
    state.m_bLogin = c.login;
    dlg = std::make_unique<CAddrBookDlg>(frame, state, boxes, SharedWindowHttpClient());
    // ShowModal runs the opening itself. Each failing case returns wxID_CANCEL without the dialog
    // ever showing, and every box is an error under the caption 알림.
    EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(BoxTexts(), c.boxes);
    for (const BoxRequest& b : boxes.Boxes()) {
        EXPECT_EQ(b.icon, BoxIcon::Error);
        EXPECT_EQ(b.caption, "알림");
    }
}

const std::string kTrouble = "서버와의 통신이 원활하지 않습니다.";
const std::string kParse = "데이터 파싱 오류! 다시 시도 하세요.!";
const std::string kLogin = "로그인이 되어 있지 않습니다.";

// Test names come from the name field, which gtest requires to hold only letters, digits and
// underscores. The refused and logged-out cases expect their box twice, and the single-page faults
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddrBookOpeningFailureTest,
    ::testing::Values(
        OpeningFailure{"refused", {"refuse=web"}, true, {kTrouble, kTrouble}},
        OpeningFailure{"bad_json", {"http_bad_json"}, true, {kParse, kParse}},
        OpeningFailure{"group_page_500", {"http500=getaddrgroup.jsp"}, true, {kTrouble}},
        OpeningFailure{"entry_page_bad_json", {"http_bad_json=getaddrdata.jsp"}, true, {kParse}},
        OpeningFailure{"logged_out", {}, false, {kLogin, kLogin}}),
    [](const ::testing::TestParamInfo<OpeningFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace pellora::test
