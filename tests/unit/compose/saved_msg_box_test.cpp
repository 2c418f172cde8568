// The saved-message box logic: pages from the end, title, paging, choosing and deleting.
#include "client/compose/saved_msg_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/compose/saved_msg_pager.h"

namespace pellora {
namespace {

// Records what the box shows; answers page reads from a script.
class FakeWindow : public SavedMsgBoxWindow {
  public:
    // Keeps each shown slot's text, with "-" for an empty slot, replacing what was shown before.
    void ShowSlots(const std::vector<const CMsgBoxItem*>& s) override {
        slots.clear();
        for (const CMsgBoxItem* item : s) slots.push_back(item ? item->m_szMsg : "-");
    }
    void SetBoxTitle(const std::string& t) override { title = t; }
    void ShowError(const char* text) override { errors.push_back(text); }

    std::vector<std::string> slots;
    std::string title;
    std::vector<std::string> errors;
};

// Tests set reply, listOk and deleteOk before building a box, then read window and targets.
class SavedBoxTest : public ::testing::Test {
  protected:
    // Builds a box config for the SMS pages with perPage slots per page.
    SavedMsgBoxConfig Config(int perPage) {
        SavedMsgBoxConfig c;
        c.name = "메세지 저장함";
        c.perPage = perPage;
        c.widths = kSmsSavedWidths;
        c.listPage = "getsmsmsg.jsp";
        c.deletePage = "delsmsmsg.jsp";
        return c;
    }
    SavedPageReader Reader() {
        // Targets starting with "/del" are deletions answered by deleteOk. Every other target is a
        // list read that returns reply and listOk. Each target is recorded in order.
        return [this](const std::string& target, std::string& out) {
            targets.push_back(target);
            if (target.rfind("/del", 0) == 0) {
                out = "ERROR";  // the deletion's reply is not examined
                return deleteOk;
            }
            out = reply;
            return listOk;
        };
    }
    // A reply with entries m1..mN (idx 1..N).
    static std::string Reply(int n) {
        std::string r = "{\"kim\":[";
        for (int i = 1; i <= n; ++i) {
            if (i > 1) r += ",";
            r += "{\"idx\":\"" + std::to_string(i) + "\",\"msg\":\"m" + std::to_string(i) + "\"}";
        }
        return r + "]}";
    }

    FakeWindow window;
    std::string reply;
    bool listOk = true;
    bool deleteOk = true;
    // Its size shows whether a call sent a request at all.
    std::vector<std::string> targets;
};

// With 7 entries and 6 per page, slot s of page p holds index 7 - (p-1)*6 - s: page 1 slot 1 is 6,
// slot 6 is 1, and page 2 slot 1 is 0. Page 2 slot 2 would be -1, so it is empty, as are page 0,
// slot 7 and any slot of an empty list.
TEST(SavedPager, PositionsCountFromTheEnd) {
    EXPECT_EQ(SavedPageCount(0, 6), 0);
    EXPECT_EQ(SavedPageCount(6, 6), 1);
    EXPECT_EQ(SavedPageCount(7, 6), 2);
    EXPECT_EQ(SavedPageCount(4, 3), 2);
    EXPECT_EQ(SavedSlotIndex(7, 6, 1, 1), 6u);  // the last entry first
    EXPECT_EQ(SavedSlotIndex(7, 6, 1, 6), 1u);
    EXPECT_EQ(SavedSlotIndex(7, 6, 2, 1), 0u);
    EXPECT_EQ(SavedSlotIndex(7, 6, 2, 2), std::nullopt);
    EXPECT_EQ(SavedSlotIndex(7, 6, 0, 1), std::nullopt);
    EXPECT_EQ(SavedSlotIndex(7, 6, 1, 7), std::nullopt);
    EXPECT_EQ(SavedSlotIndex(0, 3, 1, 1), std::nullopt);
    EXPECT_TRUE(SavedPageEmpty(6, 6, 2));
    EXPECT_FALSE(SavedPageEmpty(7, 6, 2));
}

// The single list request shows that paging reuses the loaded items. The title reads name, page
// and page count.
TEST_F(SavedBoxTest, SevenEntriesOnTwoPagesAndPaging) {
    reply = Reply(7);
    SavedMsgBox box(Config(6), window, Reader());
    box.LoadMessages(true, "kim");
    box.UpdateTitle();
    EXPECT_EQ(window.title, "메세지 저장함 - 1 / 2");
    EXPECT_TRUE(window.slots.empty());  // nothing shown before the first page
    box.ShowPage(box.Page());
    EXPECT_EQ(window.slots, (std::vector<std::string>{"m7", "m6", "m5", "m4", "m3", "m2"}));
    box.OnNextPage();
    EXPECT_EQ(window.slots, (std::vector<std::string>{"m1", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(window.title, "메세지 저장함 - 2 / 2");
    box.OnNextPage();  // the last page stays
    EXPECT_EQ(box.Page(), 2);
    box.OnPrevPage();
    box.OnPrevPage();  // not below 1
    EXPECT_EQ(box.Page(), 1);
    EXPECT_EQ(window.title, "메세지 저장함 - 1 / 2");
    EXPECT_EQ(targets, std::vector<std::string>{"/getsmsmsg.jsp?cid=kim"});
    EXPECT_TRUE(window.errors.empty());
}

// With 3 per page, 4 entries fill page 1 with m4 to m2 and leave m1 alone on page 2.
TEST_F(SavedBoxTest, DeletingTheOnlyItemOfAPageGoesBackAPage) {
    reply = Reply(4);
    SavedMsgBox box(Config(3), window, Reader());
    box.LoadMessages(true, "kim");
    box.OnNextPage();
    EXPECT_EQ(window.slots, (std::vector<std::string>{"m1", "-", "-"}));
    box.Delete(2, true, "kim");  // empty slot: nothing is sent
    EXPECT_EQ(targets.size(), 1u);
    box.Delete(1, true, "kim");  // the reply says ERROR: the item goes all the same
    EXPECT_EQ(targets.back(), "/delsmsmsg.jsp?cid=kim&idx=1");
    // Page 2 is now empty, so the box steps back to page 1, and 3 items make one page.
    EXPECT_EQ(box.Page(), 1);
    EXPECT_EQ(window.slots, (std::vector<std::string>{"m4", "m3", "m2"}));
    EXPECT_EQ(window.title, "메세지 저장함 - 1 / 1");
    box.Delete(1, true, "kim");
    box.Delete(1, true, "kim");
    box.Delete(1, true, "kim");
    EXPECT_EQ(window.slots, (std::vector<std::string>{"-", "-", "-"}));
    // Once every item is gone, the page stays 1 while the count shows 0.
    EXPECT_EQ(window.title, "메세지 저장함 - 1 / 0");
    EXPECT_TRUE(box.Items().empty());
    EXPECT_TRUE(window.errors.empty());
}

// Slot 1 holds the last entry, idx 2 with the two-line text. Slot 2 holds idx 1, whose text is
// empty. Each of the three refused choices adds the same error, while the early Delete adds none.
TEST_F(SavedBoxTest, ChoosingTakesOnlyAnItemShownInThatSlot) {
    reply = R"({"kim":[{"idx":"1","msg":""},{"idx":"2","msg":"hi\nthere"}]})";
    SavedMsgBox box(Config(6), window, Reader());
    box.LoadMessages(true, "kim");
    EXPECT_EQ(box.Choose(1), nullptr);  // before the first page is shown
    box.Delete(1, true, "kim");         // nor is anything deleted then
    EXPECT_EQ(targets.size(), 1u);
    box.ShowPage(1);
    const CMsgBoxItem* item = box.Choose(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_szMsg, "hi\nthere");
    EXPECT_EQ(box.Choose(2), nullptr);  // an empty text
    EXPECT_EQ(box.Choose(3), nullptr);  // an empty slot
    EXPECT_EQ(window.errors, (std::vector<std::string>(3, "메시지 내용이 없습니다.!")));
}

// Each failure leaves no items, the title page 1 of 0 and exactly one error. Only the logged-out
// case sends no request.
TEST_F(SavedBoxTest, FailuresLeaveAnEmptyBoxOrTheItem) {
    struct Case {
        const char* name;
        bool loggedIn;
        bool listOk;
        std::string reply;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"logged out", false, true, Reply(2), "로그인이 되어 있지 않습니다."},
        {"page unreadable", true, false, Reply(2), "서버와의 통신이 원활하지 않습니다."},
        {"not JSON", true, true, "<html>", "데이터 파싱 오류! 다시 시도 하세요.!"},
        {"another shape", true, true, R"({"kim":"x"})", "데이터 파싱 오류! 다시 시도 하세요.!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Window and targets are reset, so each case's errors and requests stand alone.
        window = {};
        targets.clear();
        listOk = c.listOk;
        reply = c.reply;
        SavedMsgBox box(Config(6), window, Reader());
        box.LoadMessages(c.loggedIn, "kim");
        box.UpdateTitle();
        box.ShowPage(1);
        EXPECT_EQ(window.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(window.title, "메세지 저장함 - 1 / 0");
        EXPECT_TRUE(box.Items().empty());
        EXPECT_EQ(targets.size(), c.loggedIn ? 1u : 0u);
    }

    // A deletion that cannot be read, or asked for while logged out, keeps the item.
    window = {};
    listOk = true;
    reply = Reply(2);
    // The list read still succeeds, but every deletion reply now fails.
    deleteOk = false;
    SavedMsgBox box(Config(6), window, Reader());
    box.LoadMessages(true, "kim");
    box.ShowPage(1);
    box.Delete(1, true, "kim");
    box.Delete(1, false, "kim");
    EXPECT_EQ(window.errors, (std::vector<std::string>{"서버와의 통신이 원활하지 않습니다.",
                                                       "로그인이 되어 있지 않습니다."}));
    EXPECT_EQ(box.Items().size(), 2u);
    // The slots still show both entries, newest first.
    EXPECT_EQ(window.slots, (std::vector<std::string>{"m2", "m1", "-", "-", "-", "-"}));
}

// The user id and the item's idx are percent-encoded in both query strings: "&" becomes %26 and a
// space becomes %20.
TEST_F(SavedBoxTest, QueryValuesArePercentEncoded) {
    reply = R"({"a&b":[{"idx":"x y","msg":"m"}]})";
    SavedMsgBox box(Config(6), window, Reader());
    box.LoadMessages(true, "a&b");
    box.ShowPage(1);
    box.Delete(1, true, "a&b");
    EXPECT_EQ(targets, (std::vector<std::string>{"/getsmsmsg.jsp?cid=a%26b",
                                                 "/delsmsmsg.jsp?cid=a%26b&idx=x%20y"}));
}

}  // namespace
}  // namespace pellora
