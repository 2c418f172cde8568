// The address-book manager over a scripted HTTP client: what its opening reads and posts, and
// how it ends when a page is missing or unreadable.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_list_ctrl.h"
#include "client/addressbook/addr_texts.h"
#include "platform/cp949.h"
#include "platform/settings.h"
#include "tests/support/scripted_http_client.h"
#include "tests/window/send/view_fixture.h"

namespace pellora::test {
namespace {

// Both pages carry as cid the user id that SetUp sets. The group reply holds two groups and the
// entry reply one entry, each keyed by that id.
constexpr const char* kGroupPage = "/getaddrgroup.jsp?cid=u1";
constexpr const char* kEntryPage = "/getaddrdata.jsp?cid=u1";
constexpr const char* kGroups =
    R"({"u1":[{"idx":"1","grpname":"friends"},{"idx":"2","grpname":"work"}]})";
constexpr const char* kEntries =
    R"({"u1":[{"idx":"1","groupname":"friends","credate":"2024-01-01","hpno":"01011112222","name":"kim","etc":""}]})";

class AddrBookHttp : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        state.m_bLogin = true;
        state.m_strId = "u1";
    }
    // The dialog is dropped before the base teardown, as it was built over the base fixture's
    // frame, state and boxes.
    void TearDown() override {
        dlg.reset();
        ViewFixture::TearDown();
    }
    // Each call builds a fresh dialog over the scripted client, replacing the last one, and
    // returns what OnInitDialog returned.
    bool Open() {
        dlg = std::make_unique<CAddrBookDlg>(frame, state, boxes, scripted);
        return dlg->OnInitDialog();
    }

    ScriptedHttpClient scripted;
    std::unique_ptr<CAddrBookDlg> dlg;
};

TEST_F(AddrBookHttp, OpeningReadsBothJsonPagesAndChangesPostThroughTheSameClient) {
    scripted.AnswerPage(kGroupPage, kGroups);
    scripted.AnswerPage(kEntryPage, kEntries);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dlg->Book().m_listGroups.size(), 2u);
    EXPECT_EQ(dlg->Book().m_listEntries.size(), 1u);
    // The opening must ask for the group page first and the entry page second, both as JSON from
    // the configured service host and web port, and show no box.
    const std::vector<PageRequest> pages = scripted.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].target, kGroupPage);
    EXPECT_EQ(pages[1].target, kEntryPage);
    for (const PageRequest& page : pages) {
        SCOPED_TRACE(page.target);
        EXPECT_EQ(page.kind, PageKind::Json);
        EXPECT_EQ(page.host, settings::ServiceHost());
        EXPECT_EQ(page.port, settings::WebPort());
    }

    // The change posts of the dialog and its child dialogs go through the dialog's client.
    const AddrPostTarget target = dlg->PostTarget();
    // The new-group answer is scripted before the post. PostNewGroup over the dialog's target must
    // then give 0 and exactly one post with the SMS agent, the group path and two fields.
    scripted.AnswerPost(addr_post::kNewGroup);
    EXPECT_EQ(PostNewGroup(target, "u1", "family"), 0);
    ASSERT_EQ(scripted.Posts().size(), 1u);
    EXPECT_EQ(scripted.Posts()[0].agent, "SMS");
    EXPECT_EQ(scripted.Posts()[0].path, "/setaddrgroup.jsp");
    EXPECT_EQ(DescribeFields(scripted.Posts()[0]),
              (std::vector<std::string>{"m_id=u1", "groupname=family"}));
}

TEST_F(AddrBookHttp, AMissingOrUnreadablePageEndsTheOpeningWithItsBox) {
    struct Case {
        const char* name;
        long entryStatus;
        const char* entries;
        const char* box;
    };
    // The group page answers every time and only the entry page fails. Status 0 or 500 ends with
    // the server-trouble box, while a 200 reply that is not JSON ends with the parse-error box;
    // Open returns false and the dialog is ended.
    const Case cases[] = {
        {"no answer", 0, "", addr_texts::kServerTrouble},
        {"server error", 500, "<html/>", addr_texts::kServerTrouble},
        {"not JSON", 200, "<html/>", addr_texts::kParseError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        scripted.AnswerPage(kGroupPage, kGroups);
        scripted.AnswerPage(kEntryPage, c.entries, c.entryStatus);
        EXPECT_FALSE(Open());
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(boxes.Boxes().back().text, c.box);
        EXPECT_TRUE(dlg->Ended());
    }
}

// The entry reply of n entries of the group "friends", named "이름<n>" in CP949; element last
// (JSON text) stands in for the last entry when it is given.
std::string EntryReply(int n, const std::string& last = "") {
    // Entry i gets idx i and hpno 010 followed by 10000000 + i, so entry 0 has 01010000000. A
    // given last replaces the n-th element verbatim and stops the loop. With n of 0 the list stays
    // empty and last is ignored.
    std::string reply = "{\"u1\":[";
    for (int i = 0; i < n; ++i) {
        if (i > 0) reply += ",";
        if (i == n - 1 && !last.empty()) {
            reply += last;
            break;
        }
        reply += "{\"idx\":\"" + std::to_string(i) +
                 "\",\"groupname\":\"friends\",\"credate\":\"2024-01-01\",\"hpno\":\"010" +
                 std::to_string(10000000 + i) + "\",\"name\":\"" +
                 cp949::FromUtf8("이름" + std::to_string(i)) + "\",\"etc\":\"" +
                 cp949::FromUtf8("메모") + "\"}";
    }
    return reply + "]}";
}

TEST_F(AddrBookHttp, EveryEntryOfALargeReplyReachesTheListOrTheReplyFailsWhole) {
    const std::string friendEntry = R"({"groupname":"friends","name":)";
    struct Case {
        const char* name;
        std::string entries;
        int rows;          // rows of "friends" after the opening; -1 when it fails
        std::string last;  // the last row's name (UTF-8)
    };
    const Case cases[] = {
        {"empty list", R"({"u1":[]})", 0, ""},
        {"one entry", EntryReply(1), 1, "이름0"},
        {"thousands of entries", EntryReply(3000), 3000, "이름2999"},
        {"a unicode escape in the last entry", EntryReply(3000, friendEntry + "\"\\u0041\"}"), 3000,
         "A"},
        {"a number as the last name", EntryReply(3000, friendEntry + "7}"), 3000, "7"},
        {"a comment before the last entry", EntryReply(3000, "/* x */" + friendEntry + "\"z\"}"),
         3000, "z"},
        {"cut short in the last entry", EntryReply(3000, friendEntry + "\"z"), -1, ""},
        {"a text as the last entry", EntryReply(3000, "\"z\""), -1, ""},
        {"an object as the last name", EntryReply(3000, friendEntry + "{}}"), -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        scripted.AnswerPage(kGroupPage, kGroups);
        scripted.AnswerPage(kEntryPage, c.entries);
        if (c.rows < 0) {
            EXPECT_FALSE(Open());
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, addr_texts::kParseError);
            EXPECT_TRUE(dlg->Book().m_listEntries.empty());
            continue;
        }
        ASSERT_TRUE(Open());
        EXPECT_TRUE(boxes.Boxes().empty());
        dlg->SelectGroup("friends");
        ASSERT_EQ(dlg->List()->GetItemCount(), c.rows);
        if (c.rows == 0) continue;
        EXPECT_EQ(dlg->List()->GetItemText(0, 1).utf8_string(), "이름0");
        // Column 0 numbers the rows from 1, so the last of 3000 rows shows "3000"; column 1 holds
        // the name.
        EXPECT_EQ(dlg->List()->GetItemText(c.rows - 1, 0).utf8_string(), std::to_string(c.rows));
        EXPECT_EQ(dlg->List()->GetItemText(c.rows - 1, 1).utf8_string(), c.last);
    }
}

}  // namespace
}  // namespace pellora::test
