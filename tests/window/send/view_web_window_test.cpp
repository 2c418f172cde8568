// The main view's balance, callback numbers, SMS save and callback dialog against the simulator.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/listctrl.h>

#include <chrono>
#include <thread>

#include "client/view/callback_manage_dlg.h"
#include "client/view/main_view_ids.h"
#include "platform/wx/wx_owner_window.h"
#include "tests/support/sim_process.h"
#include "tests/support/wx/real_seams.h"
#include "view_fixture.h"

namespace pellora::test {
namespace {

// Whether a TCP connect to host:port succeeds now.
bool Connects(const std::string& host, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // htons stores the port in network byte order, e.g. port 8080 (0x1F90) goes out as the bytes
    // 0x1F then 0x90.
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    // A fresh socket is made for each call and closed after one attempt, so this only probes the
    // port; the result is true only when connect returns 0.
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

using namespace view_id;

// Starts a simulator process for each test and logs in nobody; the tests flip the login flag
// themselves.
class ViewWeb : public ViewFixture {
  protected:
    void SetUp() override {
        // options is a default SimOptions unless something changed it before SetUp ran.
        sim = std::make_unique<SimProcess>(options);
        // The simulator's environment is applied before ViewFixture::SetUp, so whatever that setup
        // creates already finds it.
        sim->applyEnvironment();
        ViewFixture::SetUp();
        // Set after the base setup; every expected request target below carries cid=testuser from
        // it.
        state.m_strId = "testuser";
    }
    // Only sets the shared flag, so no login request reaches the simulator and Targets holds just
    // the view's own HTTP requests.
    void LogIn() { state.m_bLogin = true; }
    // The targets of the HTTP requests the simulator logged, in logged order, e.g.
    // "/ClientStatview.jsp?mode=stat_acc&cid=testuser".
    std::vector<std::string> Targets() {
        std::vector<std::string> out;
        for (const Json::Value& e : sim->logEntries("http", "request")) {
            out.push_back(e["target"].asString());
        }
        return out;
    }
    // The texts of the recorded boxes in recorded order, which lets one comparison check both
    // texts and their sequence.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& b : boxes.Boxes()) out.push_back(b.text);
        return out;
    }
    // Sends a fault spec such as "http500=ClientStatview.jsp" or "refuse=web" to the simulator's
    // control channel.
    void Fault(const std::string& fault) {
        sim->control("fault?set=" + fault);
        // The simulator stops listening after it answered: wait until a connect is refused.
        if (fault.rfind("refuse=", 0) == 0) {
            // Polling through PumpUntil keeps the event loop running while waiting; an ASSERT
            // failure here returns from Fault only, not from the calling test.
            ASSERT_TRUE(PumpUntil("the web port refusing connections",
                                  [this] { return !Connects(sim->host(), sim->webPort()); }));
        }
    }

    SimOptions options;
    std::unique_ptr<SimProcess> sim;
};

// Logged out, each of the four buttons and RefreshCallbackList raises one error box owned by the
// view: 4 + 1 = 5 boxes, and no request leaves the client.
TEST_F(ViewWeb, NothingIsRequestedWhileLoggedOut) {
    Type(kMessage, "hello");
    for (int id : {kRefreshBalance, kCallbackManage, kSaveMessage, kLoadMessage}) Press(id);
    view->RefreshCallbackList();
    ASSERT_EQ(boxes.Boxes().size(), 5u);
    for (const BoxRequest& box : boxes.Boxes()) {
        EXPECT_EQ(box.text, "로그인이 되어 있지 않습니다.");
        EXPECT_EQ(box.caption, "알림");
        EXPECT_EQ(box.icon, BoxIcon::Error);
        EXPECT_EQ(box.owner, "view");
        EXPECT_EQ(box.window, WxOwnerWindow::Of(view));
    }
    // The load button records "sms box" in log when its box opens, so an empty log shows the login
    // check stopped it.
    EXPECT_TRUE(log.empty());  // the saved box did not open
    EXPECT_TRUE(Targets().empty());
}

// The values come from the simulator's seeded account for testuser.
TEST_F(ViewWeb, BalanceAndCallbackNumbersFillTheForm) {
    LogIn();
    Press(kRefreshBalance);
    view->RefreshCallbackList();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Label(kBalance), "12,000,000");
    EXPECT_EQ(Label(kPrice), "[SMS] 20 / [LMS] 50 / [MMS] 200 ");
    // Each count is the balance divided by the price: 12,000,000 / 20 = 600000, / 50 = 240000, /
    // 200 = 60000.
    EXPECT_EQ(Label(kCount), "[SMS] 600000 / [LMS] 240000 / [MMS] 60000 ");
    EXPECT_EQ(Items(kCallback),
              (std::vector<std::string>{"01011112222", "0212345678", "0317654321"}));
    // Filling the list selects no number.
    EXPECT_EQ(Selection(kCallback), wxNOT_FOUND);
    EXPECT_EQ(Targets(),
              (std::vector<std::string>{"/ClientStatview.jsp?mode=stat_acc&cid=testuser",
                                        "/Rcvcallbackview.jsp?mode=stat_acc&cid=testuser"}));

    // A chosen number survives a reset; the logout clears everything.
    Choose(kCallback, 1);
    // Resetting the send form keeps the chosen callback index 1.
    Press(kResetSend);
    EXPECT_EQ(Selection(kCallback), 1);
    // Clearing empties all three labels and the callback list.
    view->ClearBalance();
    EXPECT_EQ(Label(kBalance), "");
    EXPECT_EQ(Label(kPrice), "");
    EXPECT_EQ(Label(kCount), "");
    EXPECT_TRUE(Items(kCallback).empty());
}

// A first successful round fills the form, so the failing round shows what a failure keeps and
// what it drops.
TEST_F(ViewWeb, ServerErrorsAreReportedNotShownAsEmptyValues) {
    LogIn();
    Press(kRefreshBalance);
    view->RefreshCallbackList();
    // Each page fails on its own, giving one box per request in the second round: one for the 500
    // and one for the 404.
    Fault("http500=ClientStatview.jsp");
    Fault("http404=Rcvcallbackview.jsp");
    Press(kRefreshBalance);
    view->RefreshCallbackList();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"서버와의 통신이 원활하지 않습니다.",
                                                    "서버와의 통신이 원활하지 않습니다."}));
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(Label(kBalance), "12,000,000");  // left as it was
    // The callback list, filled by the first round, is empty after the failed reload, while the
    // balance keeps its earlier value.
    EXPECT_TRUE(Items(kCallback).empty());     // left empty

    boxes.Clear();
    // A refused connection gives the same text as an HTTP error.
    Fault("refuse=web");
    Press(kRefreshBalance);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"서버와의 통신이 원활하지 않습니다."});
}

TEST_F(ViewWeb, SavingTheSmsPostsTheEscapedText) {
    LogIn();
    // With an empty edit the box appears and nothing is posted.
    Press(kSaveMessage);  // empty text
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"저장할 내용이 없습니다."});
    EXPECT_TRUE(Targets().empty());

    boxes.Clear();
    // The input holds a backslash, a quote, a line break and Hangul, each handled differently in
    // the post.
    Type(kMessage, "a\\b'c\n안녕");
    Press(kSaveMessage);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"메세지 저장완료!"});
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::None);
    const std::vector<Json::Value> posts = sim->logEntries("http", "request");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["target"].asString(), "/setsmsmsg.jsp");
    const Json::Value& form = posts[0]["form"];
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0]["name"].asString(), "m_id");
    EXPECT_EQ(FromHex(form[0]["value_hex"].asString()), "testuser");
    EXPECT_EQ(form[1]["name"].asString(), "data");
    // The backslash is doubled, the quote gets a backslash before it, the line break stays, and
    // the Hangul goes as CP949 bytes: a\b'c becomes a\\b\'c.
    EXPECT_EQ(FromHex(form[1]["value_hex"].asString()), "a\\\\b\\'c\n" + cp949::FromUtf8("안녕"));
    EXPECT_EQ(Value(kMessage), "a\\b'c\n안녕");  // the edit keeps its text

    boxes.Clear();
    // A server error on the save gives a text of its own, not the communication-failure one, and
    // the edit still keeps its text.
    Fault("http500=setsmsmsg.jsp");
    Press(kSaveMessage);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"에러발생! 다시 시도해 주시기 바랍니다."});
    EXPECT_EQ(Value(kMessage), "a\\b'c\n안녕");
}

// Logged in, loading opens the saved-message box (recorded in log) and shows no message box.
TEST_F(ViewWeb, LoadingSavedMessagesChecksTheLoginOnly) {
    LogIn();
    Press(kLoadMessage);
    EXPECT_EQ(log, std::vector<std::string>{"sms box"});
    EXPECT_TRUE(boxes.Boxes().empty());
}

class CallbackDialog : public ViewWeb {
  protected:
    // Joins columns 0 and 1 of each row with a space, e.g. "0317654321 2024-03-04 11:45:00".
    std::vector<std::string> Rows(wxListCtrl* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            out.push_back(list->GetItemText(i, 0).utf8_string() + " " +
                          list->GetItemText(i, 1).utf8_string());
        }
        return out;
    }
};

TEST_F(CallbackDialog, ListsPairsInReverseAndDeletesConfirmedRows) {
    LogIn();
    CCallbackManageDlg dlg(view);
    dlg.SetOwner(view);
    // Called directly on a stack dialog, so no modal loop runs; initialising fetches
    // Rcvcallbackviewdetail.jsp.
    dlg.OnInitDialog();
    wxListCtrl* list = dlg.List();
    EXPECT_EQ(list->GetColumnCount(), 2);
    // The rows are listed in reverse order; here the dates fall from the first row to the last.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"0317654321 2024-03-04 11:45:00",
                                                    "01011112222 2024-02-03 10:30:00",
                                                    "0212345678 2024-01-02 09:00:00"}));
    list->CheckItem(0, true);
    list->CheckItem(1, true);
    list->CheckItem(2, true);
    // The queued answers go to the questions in order: Yes for row 0, No for row 1, Yes for row 2.
    // So only rows 0 and 2 are deleted, one delcallback request each, and a done box follows.
    boxes.Answer(BoxResult::Yes);
    boxes.Answer(BoxResult::No);
    boxes.Answer(BoxResult::Yes);
    dlg.OnDelete();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "0317654321을 삭제 하시겠습니까?", "01011112222을 삭제 하시겠습니까?",
                              "0212345678을 삭제 하시겠습니까?", "삭제 되었습니다.!"}));
    // The questions are owned by the dialog, not the view.
    EXPECT_EQ(boxes.Boxes()[0].owner, "dialog");
    EXPECT_EQ(Rows(list), std::vector<std::string>{"01011112222 2024-02-03 10:30:00"});

    // Closing reloads the view's list, which then chooses nothing.
    dlg.OnCancel();
    EXPECT_EQ(Items(kCallback), std::vector<std::string>{"01011112222"});
    EXPECT_EQ(Selection(kCallback), wxNOT_FOUND);
    EXPECT_EQ(Targets(), (std::vector<std::string>{
                             "/Rcvcallbackviewdetail.jsp?mode=stat_acc&cid=testuser",
                             "/delcallback.jsp?mode=stat_acc&cid=testuser&callback=0317654321",
                             "/delcallback.jsp?mode=stat_acc&cid=testuser&callback=0212345678",
                             "/Rcvcallbackview.jsp?mode=stat_acc&cid=testuser"}));
}

// Answers Yes; at the second question the web server goes down.
class DowningBoxes : public MessageBoxService {
  public:
    explicit DowningBoxes(std::function<void()> down) : m_down(std::move(down)) {}
    BoxResult Show(const BoxRequest& request) override {
        texts.push_back(request.text);
        if (request.buttons != BoxButtons::YesNo) return BoxResult::Ok;
        // m_questions counts Yes/No questions only, so the done and error boxes do not move the
        // trigger.
        if (++m_questions == 2) m_down();
        return BoxResult::Yes;
    }
    std::vector<std::string> texts;

  private:
    std::function<void()> m_down;
    int m_questions = 0;
};

// The view takes its box service when it is built, so the fixture's frame and view are replaced by
// ones that use DowningBoxes.
TEST_F(CallbackDialog, ServerDownAtTheSecondDeleteStopsAndKeepsTheRows) {
    ASSERT_TRUE(DestroyAndWait(frame));
    // The lambda calls Fault, which pumps until connects are refused, inside the box call.
    DowningBoxes downing([this] { Fault("refuse=web"); });
    frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(850, 750));
    view = new CPellora2View(frame, state, downing, WithRealSeams(MainViewServices{}));
    LogIn();
    CCallbackManageDlg dlg(view);
    dlg.SetOwner(view);
    dlg.OnInitDialog();
    wxListCtrl* list = dlg.List();
    for (int i = 0; i < 3; ++i) list->CheckItem(i, true);
    // Row 0 is asked and deleted; at row 1 the server goes down after the question, that delete
    // fails with the communication box, and row 2 is never asked.
    dlg.OnDelete();
    EXPECT_EQ(downing.texts, (std::vector<std::string>{"0317654321을 삭제 하시겠습니까?",
                                                       "01011112222을 삭제 하시겠습니까?",
                                                       "서버와의 통신이 원활하지 않습니다."}));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"01011112222 2024-02-03 10:30:00",
                                                    "0212345678 2024-01-02 09:00:00"}));
    // The rows left keep their checks, so the user can retry the same choice.
    EXPECT_TRUE(list->IsItemChecked(0));
    EXPECT_TRUE(list->IsItemChecked(1));
}

// A 500 on the detail page leaves the dialog empty; deleting then reports there is nothing to
// delete and asks no question.
TEST_F(CallbackDialog, AnUnreadableListStaysEmpty) {
    LogIn();
    Fault("http500=Rcvcallbackviewdetail.jsp");
    CCallbackManageDlg dlg(view);
    dlg.SetOwner(view);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.List()->GetItemCount(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"서버와의 통신이 원활하지 않습니다."});
    boxes.Clear();
    dlg.OnDelete();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"삭제할 데이터가 없습니다!"});
}

}  // namespace
}  // namespace pellora::test
