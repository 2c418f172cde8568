// The address-book manager over a scripted HTTP client: what its opening reads and posts, and
// how it ends when a page is missing or unreadable.
#include <gtest/gtest.h>

#include <memory>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_texts.h"
#include "platform/settings.h"
#include "tests/support/scripted_http_client.h"
#include "tests/window/send/view_fixture.h"

namespace pellora::test {
namespace {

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
    void TearDown() override {
        dlg.reset();
        ViewFixture::TearDown();
    }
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

}  // namespace
}  // namespace pellora::test
