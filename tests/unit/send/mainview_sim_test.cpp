// The main view's web requests against the service simulator: what it logs is what went on the
// wire.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <string>
#include <vector>

#include "client/account/balance_reply.h"
#include "client/account/callback_delete.h"
#include "client/account/callback_reply.h"
#include "client/account/view_pages.h"
#include "client/sending/sms_text.h"
#include "client/view/callback_manage_dlg.h"
#include "client/view/sms_message_post.h"
#include "platform/cp949.h"
#include "platform/http_get.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/shared_curl_http_client.h"
#include "tests/support/sim_process.h"

namespace pellora {
namespace {

using test::FromHex;
using test::SimProcess;
using test::WithFaults;

// Stops the simulator's web server (its listener is closed when the control page answers).
void TakeWebDown(const SimProcess& sim) { sim.control("fault?set=refuse=web"); }

// Returns the value of the first logged header whose name matches exactly, reading headers as
// [name, value] pairs, or an empty string when none matches.
std::string Header(const Json::Value& entry, const std::string& name) {
    for (const Json::Value& pair : entry["headers"]) {
        if (pair[0].asString() == name) return pair[1].asString();
    }
    return {};
}

// Saving a message posts a multipart body, which the simulator logs as hex. The body must match
// byte for byte, and Content-Length must equal its size.
TEST(MainViewSim, SmsSaveSendsTheExactMultipartBody) {
    SimProcess sim;
    // The text mixes a backslash, a quote, a CRLF and Korean, so both the escaping and the
    // line-break handling are exercised.
    const std::string text = cp949::FromUtf8("a\\b'c\r\n안녕");
    ASSERT_EQ(PostSmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser",
                             EscapeSavedMessage(text)),
              0);

    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    const Json::Value& post = requests[0];
    EXPECT_EQ(post["method"].asString(), "POST");
    EXPECT_EQ(post["target"].asString(), "/setsmsmsg.jsp");
    EXPECT_EQ(Header(post, "User-Agent"), "SMS");
    EXPECT_EQ(Header(post, "Content-Type"), "multipart/form-data; boundary=--XJ-MPFD-BOUNDARY");
    // In the expected body the backslash is doubled, a backslash comes before the quote, CRLF has
    // become LF and the Korean stays CP949. Each part line adds two dashes to a boundary that
    // already starts with two.
    const std::string expected =
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"m_id\"\r\n\r\n"
        "testuser\r\n"
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"data\"\r\n\r\n"
        "a\\\\b\\'c\n" +
        cp949::FromUtf8("안녕") +
        "\r\n"
        "----XJ-MPFD-BOUNDARY--\r\n";
    const std::string body = FromHex(post["body_hex"].asString());
    EXPECT_EQ(body, expected);
    EXPECT_EQ(Header(post, "Content-Length"), std::to_string(expected.size()));

    // The server took the text back unescaped, with the line break as one LF.
    const Json::Value state = sim.state();
    // The simulator's state keeps the saved messages per user, and the newest one is the last.
    const Json::Value& sms = state["users"]["testuser"]["sms"];
    ASSERT_GT(sms.size(), 0u);
    EXPECT_EQ(sms[sms.size() - 1]["msg"].asString(), "a\\b'c\n안녕");
}

// Both an HTTP 500 from the page and a server that refuses connections must give a nonzero result.
TEST(MainViewSim, SmsSaveToAnUnreachableOrFailingServerFails) {
    SimProcess sim(WithFaults({"http500=setsmsmsg.jsp"}));
    EXPECT_NE(
        PostSmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser", "x"),
        0);
    TakeWebDown(sim);
    EXPECT_NE(
        PostSmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser", "x"),
        0);
}

TEST(MainViewSim, BalanceAndCallbackPagesOfTheSeededAccount) {
    SimProcess sim;
    std::string reply;
    // The account seeded in the simulator yields these exact labels.
    ASSERT_TRUE(HttpGet(sim.host(), BalancePage("testuser"), reply, 2048, sim.webPort()).ok);
    const BalanceLabels labels = ParseBalanceReply(reply);
    EXPECT_EQ(labels.balance, "12,000,000");
    EXPECT_EQ(labels.price, "[SMS] 20 / [LMS] 50 / [MMS] 200 ");
    EXPECT_EQ(labels.count, "[SMS] 600000 / [LMS] 240000 / [MMS] 60000 ");

    ASSERT_TRUE(HttpGet(sim.host(), CallbackListPage("testuser"), reply, 2048, sim.webPort()).ok);
    EXPECT_EQ(ParseCallbackList(reply),
              (std::vector<std::string>{"0212345678", "01011112222", "0317654321"}));

    // cut starts true, so the check shows that the call itself set it false for this reply.
    bool cut = true;
    // CCallbackManageDlg's calls are given a host but no port, so the simulator's environment is
    // applied before them.
    sim.applyEnvironment();
    ASSERT_TRUE(CCallbackManageDlg::HttpGet(test::SharedCurlHttpClient(), sim.host(),
                                            CallbackDetailPage("testuser"), reply, &cut));
    EXPECT_FALSE(cut);
    const std::vector<CallbackDetail> rows = ParseCallbackDetail(reply);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].number, "01011112222");
    EXPECT_EQ(rows[1].date, "2024-02-03 10:30:00");
}

// Error statuses must make HttpGet fail rather than hand back an empty reply. No fault is set for
// the delete page, so that request succeeds until the server is taken down.
TEST(MainViewSim, PageErrorsAreFailuresNotEmptyReplies) {
    SimProcess sim(WithFaults({"http500=ClientStatview.jsp", "http404=Rcvcallbackview.jsp"}));
    sim.applyEnvironment();
    std::string reply;
    EXPECT_FALSE(HttpGet(sim.host(), BalancePage("testuser"), reply, 2048, sim.webPort()).ok);
    EXPECT_FALSE(HttpGet(sim.host(), CallbackListPage("testuser"), reply, 2048, sim.webPort()).ok);
    EXPECT_TRUE(CCallbackManageDlg::HttpRequest(test::SharedCurlHttpClient(), sim.host(),
                                                DeleteCallbackPage("testuser", "x")));
    TakeWebDown(sim);
    EXPECT_FALSE(CCallbackManageDlg::HttpRequest(test::SharedCurlHttpClient(), sim.host(),
                                                 DeleteCallbackPage("testuser", "x")));
}

// Rows of the delete loop over a plain vector.
class Rows : public CallbackRows {
  public:
    int Count() const override { return static_cast<int>(numbers.size()); }
    // Every row counts as ticked, so the loop asks about each row in turn.
    bool IsTicked(int) const override { return true; }
    std::string Number(int i) const override { return numbers[i]; }
    // Rows are erased by position, so the rows after i each move down one index.
    void Remove(int i) override { numbers.erase(numbers.begin() + i); }
    std::vector<std::string> numbers;
};

// Answers Yes to every question; before the second one takes the web server down.
class DowningBoxes : public MessageBoxService {
  public:
    explicit DowningBoxes(const SimProcess& sim) : sim(sim) {}
    // Records every text. Only Yes/No questions are counted, and the second question takes the
    // server down before it is answered Yes, so the first delete reaches the server and the second
    // does not.
    BoxResult Show(const BoxRequest& request) override {
        texts.push_back(request.text);
        // Plain notices, such as the failure message, are answered Ok and are not counted.
        if (request.buttons != BoxButtons::YesNo) return BoxResult::Ok;
        if (++questions == 2) TakeWebDown(sim);
        return BoxResult::Yes;
    }
    const SimProcess& sim;
    int questions = 0;
    std::vector<std::string> texts;
};

// The loop asks about, deletes and removes each ticked row in order. When a delete fails it shows
// the failure notice and stops, leaving that row and every later row in the list.
TEST(MainViewSim, DeleteLoopStopsWhenTheServerGoesDown) {
    SimProcess sim;
    sim.applyEnvironment();
    Rows rows;
    rows.numbers = {"0317654321", "01011112222", "0212345678"};
    DowningBoxes boxes(sim);
    const auto outcome = RunCallbackDelete(rows, boxes, BoxRequest{}, [&](const std::string& n) {
        return CCallbackManageDlg::HttpRequest(test::SharedCurlHttpClient(), sim.host(),
                                               DeleteCallbackPage("testuser", n));
    });
    EXPECT_EQ(outcome, CallbackDeleteOutcome::Failed);
    EXPECT_EQ(rows.numbers, (std::vector<std::string>{"01011112222", "0212345678"}));
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"0317654321을 삭제 하시겠습니까?",
                                                     "01011112222을 삭제 하시겠습니까?",
                                                     "서버와의 통신이 원활하지 않습니다."}));
    // Only the first number reached the server, and only it is gone there.
    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    // The second delete never reached the server, so only one request was logged.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["target"].asString(),
              "/delcallback.jsp?mode=stat_acc&cid=testuser&callback=0317654321");
    sim.control("fault?clear=all");  // the listener is open again when it answers
    std::string reply;
    ASSERT_TRUE(HttpGet(sim.host(), CallbackListPage("testuser"), reply, 2048, sim.webPort()).ok);
    // The server now lists only the two numbers left, separated by a bar.
    EXPECT_EQ(reply, "0212345678|01011112222");
}

}  // namespace
}  // namespace pellora
