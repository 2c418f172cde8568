// The address book's changes against the simulator: new group, new entries, move, delete and
// edit, with their dialogs driven as the user would, and a refused post.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "addr_book_fixture.h"
#include "client/addressbook/add_group_dlg.h"
#include "client/addressbook/addr_entry_dlg.h"
#include "client/addressbook/addr_entry_edit_dlg.h"
#include "client/addressbook/move_group_dlg.h"

namespace pellora::test {
namespace {

using AddrChangesTest = AddrBookFixture;

// ChangeValue, unlike SetValue, sends no text-change event, so this sets the field as typed text
// without running any change handlers.
void Put(wxTextCtrl* edit, const std::string& utf8) { edit->ChangeValue(wxString::FromUTF8(utf8)); }

// Names (UTF-8) of the simulator's entries of a group.
std::vector<std::string> ServerNames(const SimProcess& sim, const std::string& group) {
    // Reads the simulator's stored state, not the dialog's, so a check proves what was posted and
    // kept. Entries come back in the server's order.
    std::vector<std::string> out;
    const Json::Value state = sim.state();
    // A missing user or entries member reads as a null value in jsoncpp, and iterating it yields
    // nothing, so the result is then empty.
    for (const Json::Value& e : state["users"]["testuser"]["entries"])
        if (e["groupname"].asString() == group) out.push_back(e["name"].asString());
    return out;
}

TEST_F(AddrChangesTest, NewGroupIsCheckedPostedAndAddedToTheTree) {
    ASSERT_TRUE(OpenBook());
    dlg->SetDialogRunner([&](wxDialog& d) {
        auto& add = dynamic_cast<CAddGroupDlg&>(d);
        // The runner gets the dialog instead of a modal loop, so each OnOK here is one press of
        // OK. This one has an empty name and must be refused with a box.
        add.OnOK();  // empty
        Put(add.NameEdit(), "친구");
        // "친구" is already a group of the book, so this press must be refused as a duplicate.
        add.OnOK();  // duplicate
        Put(add.NameEdit(), "새 그룹");
        add.OnOK();
        return add.GetReturnCode();
    });
    // The command shows the add-group dialog through the runner above; the boxes it raises are
    // read back in order below.
    dlg->OnCommand(32796);
    // Only the two refusals show a box; the accepted name adds the group silently.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"그룹이름을 입력하세요!", "그룹이름이 중복됩니다.!"}));
    EXPECT_EQ(GroupItems().back(), "새 그룹");
    EXPECT_EQ(dlg->Tree()->GetItemImage(GroupItem("새 그룹"), wxTreeItemIcon_Selected), 1);
    // The new group's local index stays empty even though the server stored it, as the loop below
    // shows.
    EXPECT_EQ(dlg->Book().m_listGroups.back().idx, "");
    bool stored = false;
    const Json::Value server = sim.state();
    // Checks every stored group, since the new one's position on the server is not asserted.
    for (const Json::Value& g : server["users"]["testuser"]["groups"])
        stored = stored || g["grpname"].asString() == "새 그룹";
    EXPECT_TRUE(stored);
}

TEST_F(AddrChangesTest, NewEntriesPostTheRowsWithPhoneNumbersAndFollowTheGroupsRows) {
    ASSERT_TRUE(OpenBook());
    SelectGroup("친구");
    dlg->SetDialogRunner([&](wxDialog& d) {
        auto& add = dynamic_cast<CAddrEntryDlg&>(d);
        // The dialog starts on the selected group. Its name is held in CP949 and converted for the
        // comparison.
        EXPECT_EQ(cp949::ToUtf8(add.GroupName()), "친구");
        add.OnOK();  // nothing typed
        // Edit(row, column) puts the name in column 0, the phone in column 1 and the memo in
        // column 2. Row 0 has no phone and must not be posted.
        Put(add.Edit(0, 0), "번호없음");
        Put(add.Edit(0, 2), "메모");
        Put(add.Edit(1, 0), "둘째");
        Put(add.Edit(1, 1), "01022220000");
        // Row 6 has a phone but no name; it is posted with an empty name, which is the fourth row
        // below.
        Put(add.Edit(6, 1), "01077770000");
        add.OnOK();
        return add.GetReturnCode();
    });
    dlg->OnCommand(32797);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"데이터를 입력해 주세요."}));
    // The number column continues from the group's two rows: 1 and 2 were there, 3 and 4 are new.
    EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "이영희", "둘째", ""}));
    EXPECT_EQ(ListColumn(2)[3], "01077770000");
    // No row stays ticked after the add.
    EXPECT_EQ(dlg->Book().GetTickedCount(), 0);
    EXPECT_EQ(ServerNames(sim, "친구"), (std::vector<std::string>{"김철수", "이영희", "둘째", ""}));
}

TEST_F(AddrChangesTest, MoveRefusesTheSameGroupThenMovesAndShowsTheTarget) {
    ASSERT_TRUE(OpenBook());
    SelectGroup("친구");
    // With no row ticked, the move is refused with a box before any dialog is shown.
    dlg->OnCommand(32798);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"선택된 데이터가 없습니다."}));
    boxes.Clear();
    // Ticks the first row, 김철수, the one entry that will move.
    dlg->OnTickRow(0, true);
    dlg->SetDialogRunner([&](wxDialog& d) {
        auto& move = dynamic_cast<CMoveGroupDlg&>(d);
        // OnInitDialog fills the choice of groups; FindString needs it filled.
        move.OnInitDialog();
        wxChoice* combo = move.Combo();
        combo->SetSelection(combo->FindString(wxString::FromUTF8("친구")));
        move.OnOK();
        // Choosing the group the rows already belong to is refused and keeps the dialog open.
        EXPECT_FALSE(move.Ended());
        combo->SetSelection(combo->FindString("customers"));
        move.OnOK();
        return move.GetReturnCode();
    });
    dlg->OnCommand(32798);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"이동할 그룹이 동일합니다.",
                                                    "[친구] --> [customers] 로 1 건 이동완료.!"}));
    // After the move the manager switches to the target group. Its rows are Alice followed by the
    // moved 김철수.
    EXPECT_EQ(dlg->Book().m_strCurGroup, "customers");
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "Alice"}));
    EXPECT_EQ(ServerNames(sim, "친구"), (std::vector<std::string>{"이영희"}));
}

TEST_F(AddrChangesTest, DeletingEveryRowAsksPostsAllAndLeavesNoGroupSelected) {
    ASSERT_TRUE(OpenBook());
    SelectGroup("회사 동료");
    // A click on column 0's header ticks every row of the group, here its one entry.
    dlg->OnColumnClick(0);
    // Answers No to the next question only, so the first delete posts nothing, as the next check
    // shows.
    boxes.Answer(BoxResult::No);
    dlg->OnCommand(32799);
    EXPECT_EQ(ServerNames(sim, "회사 동료").size(), 1u);
    // This second delete is not answered No, and it deletes the row.
    dlg->OnCommand(32799);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"회사 동료 그룹의 선택된 1 개 데이터를 삭제하시겠습니까?",
                                        "회사 동료 그룹의 선택된 1 개 데이터를 삭제하시겠습니까?",
                                        "[회사 동료] 그룹 1 건 삭제완료.!"}));
    // Only the first box, the question, is checked for its buttons and icon.
    EXPECT_EQ(boxes.Boxes()[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(dlg->List()->GetItemCount(), 0);
    EXPECT_TRUE(dlg->Book().m_strCurGroup.empty());
    // Deleting every row of the group also removes the group from the tree.
    EXPECT_EQ(GroupItems(), (std::vector<std::string>{"친구", "customers"}));
    std::string isall;
    // Keeps the last delete request's second form field, hex-decoded. It must be "Y" because every
    // row of the group was ticked.
    for (const Json::Value& r : sim.logEntries("http", "request"))
        if (r["target"].asString() == "/deladdrgroup.jsp")
            isall = test::FromHex(r["form"][1]["value_hex"].asString());
    EXPECT_EQ(isall, "Y");
}

TEST_F(AddrChangesTest, EditPostsTheNewValuesAndRedrawsTheRow) {
    ASSERT_TRUE(OpenBook());
    SelectGroup("친구");
    dlg->SetDialogRunner([&](wxDialog& d) {
        auto& edit = dynamic_cast<CAddrEntryEditDlg&>(d);
        // Double-clicking row 1 opens it with its values loaded: field 1001 holds the name and
        // field 1009 the memo.
        EXPECT_EQ(edit.Edit(1001)->GetValue().utf8_string(), "이영희");
        // An emptied name is refused with a box and leaves the dialog open for the second OK.
        Put(edit.Edit(1001), "");
        edit.OnOK();
        Put(edit.Edit(1001), "이영희2");
        Put(edit.Edit(1009), "새 메모");
        edit.OnOK();
        return edit.GetReturnCode();
    });
    dlg->OnDblclkList(1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"데이터를 입력해주세요!."}));
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "이영희2"}));
    EXPECT_EQ(ListColumn(3)[1], "새 메모");
    // The row keeps its number after the redraw.
    EXPECT_EQ(ListColumn(0)[1], "2");
    EXPECT_EQ(ServerNames(sim, "친구"), (std::vector<std::string>{"김철수", "이영희2"}));
    // The edited memo is stored locally in CP949 as well as shown.
    EXPECT_EQ(cp949::ToUtf8(dlg->Book().m_listEntries[1].etc), "새 메모");
}

class AddrChangesFailingTest : public AddrBookFixture {
  protected:
    // The simulator answers every post to setaddrgroup.jsp with HTTP 500.
    AddrChangesFailingTest() : AddrBookFixture(WithFaults({"http500=setaddrgroup.jsp"})) {}
};

TEST_F(AddrChangesFailingTest, ARefusedNewGroupKeepsTheDialogOpenAndChangesNothing) {
    ASSERT_TRUE(OpenBook());
    bool stayedOpen = false;
    dlg->SetDialogRunner([&](wxDialog& d) {
        auto& add = dynamic_cast<CAddGroupDlg&>(d);
        Put(add.NameEdit(), "새 그룹");
        add.OnOK();
        // Read right after the refused OK, before the cancel below ends the dialog.
        stayedOpen = !add.Ended();
        // Cancelling ends the dialog, so the runner can return to the manager.
        add.OnCancel();
        return add.GetReturnCode();
    });
    dlg->OnCommand(32796);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"에러발생! 다시 시도해 주시기 바랍니다."}));
    // Neither the tree nor the local list took the refused group; both still hold three.
    EXPECT_EQ(GroupItems().size(), 3u);
    EXPECT_EQ(dlg->Book().m_listGroups.size(), 3u);
}

}  // namespace
}  // namespace pellora::test
