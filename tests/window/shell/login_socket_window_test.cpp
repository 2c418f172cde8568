// The login connection over the toolkit's socket backend against the service simulator.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/shell/login_socket.h"
#include "client/shell/login_socket_owner.h"
#include "client/shell/sys_log.h"
#include "platform/cp949.h"
#include "platform/wx/wx_async_socket.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

using std::chrono::milliseconds;

// Stands in for the main frame: each owner callback appends a name to events so tests can compare
// the exact order, and as the message box service it puts boxes into the same list.
class FakeFrame : public LoginSocketOwner, public MessageBoxService {
  public:
    SharedState& State() override { return state; }
    void CloseLoginWait() override { events.push_back("wait closed"); }
    void SetLoginTitle() override { events.push_back("login title"); }
    void SetServerCloseTitle() override { events.push_back("server-close title"); }
    void OnLoginSucceeded() override { events.push_back("login succeeded"); }
    void RefreshBalance() override { events.push_back("refresh balance"); }
    // Forgets the socket only when it is the attached one, so a detach from another socket leaves
    // the attached one in place.
    void DetachSocket(CLoginSocket& s) override {
        events.push_back("detach");
        if (socket == &s) socket = nullptr;
    }
    MessageBoxService& Boxes() override { return *this; }
    // Notes whether a socket was still attached when the box came up; tests expect false, so the
    // socket must detach before any box is shown.
    BoxResult Show(const BoxRequest& request) override {
        events.push_back("box");
        attachedAtBox.push_back(socket != nullptr);
        return recorder.Show(request);
    }

    SharedState state;
    CLoginSocket* socket = nullptr;
    std::vector<std::string> events;
    std::vector<bool> attachedAtBox;
    RecordingMessageBoxService recorder;
};

// Each test gets a temporary work folder with a LOG subfolder for the sys log, and the fixed
// credentials "testuser" and "testpass".
class LoginSocketWindowTest : public ::testing::Test {
  protected:
    LoginSocketWindowTest() {
        std::filesystem::create_directories(folder.File("LOG"));
        frame.state.m_szWorkDir = folder.path();
        frame.state.m_strId = "testuser";
        frame.state.m_strPasswd = "testpass";
    }
    // Releases a socket still attached after a test and pumps idle time, so the socket's pending
    // events run while the fixture's members still exist.
    ~LoginSocketWindowTest() override {
        if (frame.socket != nullptr) frame.socket->Release();
        EXPECT_TRUE(test::Settle(test::IdleTime::Run));
    }

    // Clears every record first, so a looped test compares only this connection's events, then
    // makes a new socket owned by the fake frame and starts connecting.
    void Connect(const test::SimProcess& sim) {
        frame.events.clear();
        frame.recorder.Clear();
        frame.attachedAtBox.clear();
        frame.socket = new CLoginSocket(factory);
        frame.socket->SetOwner(&frame);
        // An accepted login waits this long; AcceptedLoginBlocksHalfASecond measures it and
        // ReplySplitAtByteBoundaries sets it to zero.
        frame.socket->SetAcceptWait(milliseconds(500));
        ASSERT_TRUE(frame.socket->Create());
        // Connect returns before the outcome; results arrive as callbacks, which WaitFor pumps
        // for.
        frame.socket->Connect(sim.host(), sim.loginPort());
    }
    // Pumps events until the named event appears anywhere in the list, not only last, giving up
    // after 8 seconds by default.
    bool WaitFor(const std::string& event, milliseconds timeout = milliseconds(8000)) {
        return test::PumpUntil(
            "the socket event " + event,
            [&] {
                for (const auto& e : frame.events)
                    if (e == event) return true;
                return false;
            },
            timeout);
    }
    // Releases the socket and forgets it, so the next Connect in a loop starts with nothing
    // attached.
    void Logout() {
        if (frame.socket != nullptr) frame.socket->Release();
        frame.socket = nullptr;
    }
    // Reads the sys log file whose path SysLogPath builds from the work folder and the current
    // time.
    std::string Log() const {
        return test::ReadAll(SysLogPath(folder.path(), std::chrono::system_clock::now()));
    }

    test::TempFolder folder;
    FakeFrame frame;
    WxAsyncSocketFactory factory;
};

TEST_F(LoginSocketWindowTest, AcceptedLoginSendsTheRequestAndKeepsTheReply) {
    test::SimProcess sim;
    // The simulator runs without faults, so the login is accepted.
    Connect(sim);
    ASSERT_TRUE(WaitFor("login succeeded"));
    EXPECT_EQ(frame.events,
              (std::vector<std::string>{"wait closed", "login title", "login succeeded"}));
    EXPECT_TRUE(frame.state.m_bLogin);
    // Values from the reply are kept in the shared state.
    EXPECT_EQ(frame.state.m_szLoginValue, "1234");
    EXPECT_EQ(frame.state.m_szLoginText, "GOLD");
    EXPECT_EQ(frame.state.m_szReplyField1, "Z");
    EXPECT_TRUE(frame.recorder.Boxes().empty());
    const auto requests = sim.logEntries("login", "request");
    ASSERT_EQ(requests.size(), 1u);
    // An 8-byte header, then the ID and the password, each 8 bytes followed by 8 zero bytes, so
    // each fills 16 bytes.
    std::string expected = std::string("\0\0\0\x01\0\0\0\x20", 8) + "testuser" +
                           std::string(8, '\0') + "testpass" + std::string(8, '\0');
    EXPECT_EQ(test::FromHex(requests[0]["hex"].asString()), expected);
    const std::string log = Log();
    const std::string connected = cp949::FromUtf8(" Socket 연결성공...\r\n");
    const std::string sent = cp949::FromUtf8(" 로그인 정보 전송...\r\n");
    ASSERT_NE(log.find(connected), std::string::npos) << log;
    // The send line comes after the connect line in the log.
    EXPECT_GT(log.find(sent), log.find(connected));
    // A successful login keeps the socket attached.
    EXPECT_NE(frame.socket, nullptr);
}

TEST_F(LoginSocketWindowTest, EveryRefusedResultAndAnUnknownCommand) {
    // Each case names a simulator fault that forces a reply, with the box text and icon that reply
    // must produce; result 1 shows no icon.
    struct Case {
        const char* fault;
        const char* text;
        BoxIcon icon;
    };
    const Case cases[] = {
        {"login_result=1", "이미 로그인 되어 있습니다.!", BoxIcon::None},
        {"login_result=2", "로그인 실패. 계정정보를 확인하세요!", BoxIcon::Error},
        {"login_result=5", "데이터 수신에러. 프로그램을 다시 실행하세요!", BoxIcon::Error},
        {"login_unknown", "데이터 수신에러. 프로그램을 다시 실행하세요!", BoxIcon::Error},
        {"login_unknown=7000", "데이터 수신에러. 프로그램을 다시 실행하세요!", BoxIcon::Error},
    };
    test::SimProcess sim;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Clears faults left by the previous case, so each case runs with exactly one.
        sim.control("fault?clear=all");
        sim.control(std::string("fault?set=") + test::PercentEncode(c.fault));
        Connect(sim);
        ASSERT_TRUE(WaitFor("box"));
        ASSERT_EQ(frame.recorder.Boxes().size(), 1u);
        const BoxRequest& box = frame.recorder.Boxes()[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.caption, "알림");
        // Unlike the login dialog's boxes, these have no owning window.
        EXPECT_EQ(box.owner, "free");
        // The same order for every refusal: the wait window closes, the socket detaches, then the
        // box appears.
        EXPECT_EQ(frame.events, (std::vector<std::string>{"wait closed", "detach", "box"}));
        EXPECT_EQ(frame.attachedAtBox, std::vector<bool>{false});
        EXPECT_FALSE(frame.state.m_bLogin);
        // DetachSocket cleared the pointer, so the next Connect starts a new socket without
        // releasing this one here.
        EXPECT_EQ(frame.socket, nullptr);
    }
    // A wrong password gets result 2 from the server itself.
    sim.control("fault?clear=all");
    // With faults cleared, the server's own check refuses the wrong password.
    frame.state.m_strPasswd = "wrong";
    Connect(sim);
    ASSERT_TRUE(WaitFor("box"));
    EXPECT_EQ(frame.recorder.Boxes()[0].text, "로그인 실패. 계정정보를 확인하세요!");
}

TEST_F(LoginSocketWindowTest, ReplySplitAtByteBoundaries) {
    test::SimProcess sim;
    // Every boundary as two pieces, then byte by byte.
    std::vector<std::string> splits;
    // For cut from 1 to 31, two pieces whose sizes add up to 32; cut 5, for example, gives
    // "5,27@30".
    for (int cut = 1; cut < 32; ++cut) {
        splits.push_back(std::to_string(cut) + "," + std::to_string(32 - cut) + "@30");
    }
    // Then the byte-by-byte split.
    splits.push_back("1@5");
    for (const std::string& split : splits) {
        SCOPED_TRACE(split);
        sim.control("fault?clear=all");
        sim.control("fault?set=" + test::PercentEncode("login_split=" + split));
        Connect(sim);
        // A zero wait, so the 32 runs do not each wait half a second before success.
        frame.socket->SetAcceptWait(milliseconds(0));
        ASSERT_TRUE(WaitFor("login succeeded"));
        EXPECT_EQ(frame.events,
                  (std::vector<std::string>{"wait closed", "login title", "login succeeded"}));
        EXPECT_EQ(frame.state.m_szLoginText, "GOLD");
        // Releases the attached socket before the next split's connection.
        Logout();
    }
}

TEST_F(LoginSocketWindowTest, SendResultAndDeliveryAckInOneWrite) {
    test::SimProcess sim;
    Connect(sim);
    ASSERT_TRUE(WaitFor("login succeeded"));
    // Only the events caused by the pushed messages are compared below.
    frame.events.clear();
    // SendResult status 1 count 12, then DeliveryAck.
    sim.control("push_login?hex=0000000700000008000000010000000c000000640000000400000009");
    ASSERT_TRUE(WaitFor("box"));
    // The balance refresh comes before the box.
    EXPECT_EQ(frame.events, (std::vector<std::string>{"refresh balance", "box"}));
    EXPECT_EQ(frame.recorder.Boxes()[0].text, "총 [12] 건 전송이 완료되었습니다.");
    EXPECT_EQ(frame.recorder.Boxes()[0].icon, BoxIcon::None);
    // The log is polled because the acknowledgement line may be written after the box appears.
    ASSERT_TRUE(test::PumpUntil("the delivery acknowledgement in the log",
                                [&] { return Log().find("DELIVERACK") != std::string::npos; }));
    EXPECT_NE(Log().find(cp949::FromUtf8(" m_DATA_DELIVERACK 패킷수신 \r\n")), std::string::npos);
    // More than one read's worth in one write: every message is still handled.
    std::string acks;
    // Thirty acknowledgements of 24 hex digits each, followed by a send result, all pushed in one
    // write.
    for (int i = 0; i < 30; ++i) acks += "000000640000000400000009";
    sim.control("push_login?hex=" + acks + "0000000700000008000000010000001e");
    ASSERT_TRUE(test::PumpUntil("two boxes", [&] { return frame.recorder.Boxes().size() == 2; }));
    EXPECT_EQ(frame.recorder.Boxes()[1].text, "총 [30] 건 전송이 완료되었습니다.");
    std::size_t lines = 0;
    const std::string log = Log();
    // Counts each occurrence of DELIVERACK: one from the first push plus thirty from the second
    // give 31.
    for (std::size_t at = 0; (at = log.find("DELIVERACK", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 31u);
    // A failed run.
    frame.events.clear();
    sim.control("push_login?hex=00000007000000080000000000000003");
    ASSERT_TRUE(WaitFor("box"));
    EXPECT_EQ(frame.recorder.Boxes()[2].text, "데이터 전송에 실패하였습니다. 다시 시도하세요!");
    // A failed send leaves the login and the socket in place.
    EXPECT_NE(frame.socket, nullptr);
    EXPECT_TRUE(frame.state.m_bLogin);
}

TEST_F(LoginSocketWindowTest, ServerCloseBeforeTheReplyShowsNothing) {
    test::SimProcess sim(test::WithFaults({"login_close_before_reply"}));
    Connect(sim);
    ASSERT_TRUE(WaitFor("detach"));
    // Pumps idle time so every event that follows the close is in the list before it is compared.
    ASSERT_TRUE(test::Settle(test::IdleTime::Run));  // whatever else the close sends
    EXPECT_EQ(frame.events,
              (std::vector<std::string>{"server-close title", "wait closed", "detach"}));
    // A close before the reply shows no box and leaves the user logged out.
    EXPECT_TRUE(frame.recorder.Boxes().empty());
    EXPECT_FALSE(frame.state.m_bLogin);
    EXPECT_EQ(frame.socket, nullptr);
}

TEST_F(LoginSocketWindowTest, ServerCloseAfterTheReplyEndsTheLogin) {
    test::SimProcess sim(test::WithFaults({"login_close_after_reply"}));
    Connect(sim);
    ASSERT_TRUE(WaitFor("box"));
    // The success sequence, then the close sequence; the box comes last, after the detach.
    EXPECT_EQ(frame.events,
              (std::vector<std::string>{"wait closed", "login title", "login succeeded",
                                        "server-close title", "wait closed", "detach", "box"}));
    EXPECT_EQ(frame.recorder.Boxes()[0].text, "서버연결이 종료되었습니다.!");
    EXPECT_EQ(frame.recorder.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(frame.attachedAtBox, std::vector<bool>{false});
    EXPECT_FALSE(frame.state.m_bLogin);
}

TEST_F(LoginSocketWindowTest, RefusedConnectIsAConnectFailure) {
    // The simulator refuses connections on the login port.
    test::SimProcess sim(test::WithFaults({"refuse=login"}));
    Connect(sim);
    ASSERT_TRUE(WaitFor("box"));
    EXPECT_EQ(frame.recorder.Boxes()[0].text, "서버 접속실패 ::: 인터넷설정을 확인하세요.");
    EXPECT_EQ(frame.recorder.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"wait closed", "detach", "box"}));
    EXPECT_EQ(frame.socket, nullptr);
    // The failure also goes to the sys log.
    EXPECT_NE(Log().find(cp949::FromUtf8(" Socket 연결실패...다시 시도바랍니다. \r\n")),
              std::string::npos);
}

TEST_F(LoginSocketWindowTest, UnknownHostIsAConnectFailure) {
    // Built by hand, with no simulator and no SetAcceptWait call, since the connection never gets
    // as far as a reply.
    frame.events.clear();
    frame.socket = new CLoginSocket(factory);
    frame.socket->SetOwner(&frame);
    ASSERT_TRUE(frame.socket->Create());
    // The .invalid domain is reserved and never resolves, so the name lookup fails.
    frame.socket->Connect("nohost.invalid", 40001);
    ASSERT_TRUE(WaitFor("box"));
    EXPECT_EQ(frame.recorder.Boxes()[0].text, "서버 접속실패 ::: 인터넷설정을 확인하세요.");
    EXPECT_EQ(frame.events, (std::vector<std::string>{"wait closed", "detach", "box"}));
    EXPECT_EQ(frame.socket, nullptr);
}

TEST_F(LoginSocketWindowTest, AcceptedLoginBlocksHalfASecond) {
    test::SimProcess sim;
    const auto start = std::chrono::steady_clock::now();
    Connect(sim);
    ASSERT_TRUE(WaitFor("login succeeded"));
    // Measured from before Connect, so the time covers connecting and the reply as well as the
    // wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(500));
}

TEST_F(LoginSocketWindowTest, ARefusedConnectWritesTheSocketTrace) {
    test::SimProcess sim(test::WithFaults({"refuse=login"}));
    // Captures trace lines on the socket channel for the lifetime of this object.
    test::TraceCapture capture("socket");
    Connect(sim);
    ASSERT_TRUE(WaitFor("box"));
    EXPECT_TRUE(capture.HasLine({"pellora socket: login connection: connect failed, error 10061"}))
        << capture.Text();
    // The trace also names the host and port it connects to.
    EXPECT_TRUE(capture.HasLine(
        {"pellora socket: " + sim.host() + ":" + std::to_string(sim.loginPort()) + " connect"}))
        << capture.Text();
}

TEST_F(LoginSocketWindowTest, ATracedLoginHoldsNoPasswordNorSessionValues) {
    test::SimProcess sim(test::WithFaults({"login_close_after_reply"}));
    // Captures every trace channel.
    test::TraceCapture capture("all");
    Connect(sim);
    ASSERT_TRUE(WaitFor("box"));
    EXPECT_TRUE(capture.HasLine({"pellora socket: login connection: closed by the server"}))
        << capture.Text();
    const std::string text = capture.Text();
    EXPECT_EQ(text.find(frame.state.m_strPasswd), std::string::npos);
    // find with an empty string returns 0, so this check is skipped when no login text was stored.
    if (!frame.state.m_szLoginText.empty()) {
        EXPECT_EQ(text.find(frame.state.m_szLoginText), std::string::npos);
    }
    // The user ID must not appear either.
    EXPECT_EQ(text.find("testuser"), std::string::npos);
}

}  // namespace
}  // namespace pellora
