// The main view's page reads and posts through a scripted HTTP client: what each asks of the
// server, and how the view shows each answer.
#include <wx/listctrl.h>

#include "client/account/view_texts.h"
#include "client/view/callback_manage_dlg.h"
#include "client/view/main_view_ids.h"
#include "platform/http_form_post.h"
#include "platform/settings.h"
#include "tests/support/scripted_http_client.h"
#include "view_fixture.h"

namespace pellora::test {
namespace {

using namespace view_id;

// Drives the main view and its callback dialog against a scripted HTTP client that returns canned
// answers by target and records every page read and form post. The fixture hands the view the
// scripted client before the base SetUp runs, then marks user u1 as logged in, which is why every
// target below carries cid=u1. Each test scripts answers, acts, and then checks the recorded
// requests, the boxes shown and the view's labels and lists.
constexpr const char* kBalancePage = "/ClientStatview.jsp?mode=stat_acc&cid=u1";
constexpr const char* kCallbackPage = "/Rcvcallbackview.jsp?mode=stat_acc&cid=u1";
constexpr const char* kDetailPage = "/Rcvcallbackviewdetail.jsp?mode=stat_acc&cid=u1";

class ViewHttp : public ViewFixture {
  protected:
    void SetUp() override {
        http = &scripted;
        ViewFixture::SetUp();
        state.m_strId = "u1";
        state.m_bLogin = true;
    }
    // The text of every box shown so far, in the order shown.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& b : boxes.Boxes()) out.push_back(b.text);
        return out;
    }
    // The target of every page read so far, in request order.
    std::vector<std::string> Targets() {
        std::vector<std::string> out;
        for (const PageRequest& page : scripted.Pages()) out.push_back(page.target);
        return out;
    }

    ScriptedHttpClient scripted;
};

TEST_F(ViewHttp, BalanceAndCallbackPagesAreReadFromTheServiceHost) {
    // Only the first pipe-separated field reaches the balance label, as the check below shows.
    scripted.AnswerPage(kBalancePage, "1,000|20|50|200|50|20|5");
    scripted.AnswerPage(kCallbackPage, "0312223333|0101112222");
    Press(kRefreshBalance);
    view->RefreshCallbackList();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Label(kBalance), "1,000");
    // With two numbers, the list shows them in the reverse of the answer's order.
    EXPECT_EQ(Items(kCallback), (std::vector<std::string>{"0101112222", "0312223333"}));
    ASSERT_EQ(scripted.Pages().size(), 2u);
    for (const PageRequest& page : scripted.Pages()) {
        SCOPED_TRACE(page.target);
        EXPECT_EQ(page.host, settings::ServiceHost());
        EXPECT_EQ(page.port, settings::WebPort());
        // Both of these pages are read with 2048 bytes, while the detail page in the dialog test
        // uses 8192.
        EXPECT_EQ(page.readSize, 2048u);
        EXPECT_EQ(page.kind, PageKind::Bars);
    }
    EXPECT_EQ(Targets(), (std::vector<std::string>{kBalancePage, kCallbackPage}));
}

TEST_F(ViewHttp, AFailedPageReadShowsTheServerBoxAndKeepsTheLabels) {
    // A first successful refresh sets the label to "1,000", so each failing case can check that
    // the label survives.
    scripted.AnswerPage(kBalancePage, "1,000|20|50|200|50|20|5");
    Press(kRefreshBalance);
    struct Case {
        const char* name;
        long status;  // 0: no answer at all
    };
    for (const Case& c : {Case{"server error", 500}, Case{"not found", 404}, Case{"down", 0}}) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass so that the single-box expectation covers only this press.
        boxes.Clear();
        scripted.AnswerPage(kBalancePage, "<html>error</html>", c.status);
        Press(kRefreshBalance);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{texts::kServerTrouble});
        EXPECT_EQ(Label(kBalance), "1,000");
    }
}

TEST_F(ViewHttp, SavingTheSmsPostsOneFormAndReportsAFailedPost) {
    scripted.AnswerPost("/setsmsmsg.jsp");
    // The trailing quote is escaped with a backslash in the posted data field, while the edit
    // keeps the raw text.
    Type(kMessage, "hi'");
    Press(kSaveMessage);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{texts::kSaved});
    ASSERT_EQ(scripted.Posts().size(), 1u);
    const FormPostRequest post = scripted.Posts()[0];
    EXPECT_EQ(post.agent, "SMS");
    EXPECT_EQ(post.host, settings::ServiceHost());
    EXPECT_EQ(post.port, settings::WebPort());
    EXPECT_EQ(post.path, "/setsmsmsg.jsp");
    EXPECT_EQ(DescribeFields(post), (std::vector<std::string>{"m_id=u1", "data=hi\\'"}));

    boxes.Clear();
    // The same path now fails with HTTP status 500. The box reports it, and the message in the
    // edit is left as typed.
    scripted.AnswerPost("/setsmsmsg.jsp", post_error::kHttpStatus, 500);
    Press(kSaveMessage);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{texts::kPostFailed});
    EXPECT_EQ(Value(kMessage), "hi'");
}

TEST_F(ViewHttp, TheCallbackDialogStopsAtTheFirstDeleteWithoutAnAnswer) {
    // The detail answer lists two numbers, each followed by a date, so the list gets two rows.
    // Only the delete for 01011112222 is scripted.
    scripted.AnswerPage(kDetailPage, "0212345678|2024-01-02|01011112222|2024-02-03");
    scripted.AnswerPage("/delcallback.jsp?mode=stat_acc&cid=u1&callback=01011112222", "OK");
    CCallbackManageDlg dlg(view);
    dlg.SetOwner(view);
    dlg.OnInitDialog();
    wxListCtrl* list = dlg.List();
    ASSERT_EQ(list->GetItemCount(), 2);
    list->CheckItem(0, true);
    list->CheckItem(1, true);
    // One Yes for each confirmation. The boxes show that row 1 (01011112222) is asked about and
    // deleted before row 0.
    boxes.Answer(BoxResult::Yes);
    boxes.Answer(BoxResult::Yes);
    dlg.OnDelete();
    // The second delete gets no answer: the box says so and its row stays.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"01011112222을 삭제 하시겠습니까?",
                                        "0212345678을 삭제 하시겠습니까?", texts::kServerTrouble}));
    // Only the delete that got an answer removed its row.
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0).utf8_string(), "0212345678");
    EXPECT_EQ(Targets(),
              (std::vector<std::string>{
                  kDetailPage, "/delcallback.jsp?mode=stat_acc&cid=u1&callback=01011112222",
                  "/delcallback.jsp?mode=stat_acc&cid=u1&callback=0212345678"}));
    EXPECT_EQ(scripted.Pages()[0].readSize, 8192u);
}

}  // namespace
}  // namespace pellora::test
