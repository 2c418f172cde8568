// The login connection's reactions, over a scripted socket and a recording owner.
#include "client/shell/login_socket.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/shell/login_socket_owner.h"
#include "client/shell/sys_log.h"
#include "login_frames.h"
#include "platform/cp949.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

// What the scripted socket was asked to do, shared with the test after the socket is gone.
struct SocketScript {
    // Entries are in call order, so tests can check that connect came before send.
    std::vector<std::string> calls;  // "connect host:port", "send", "close", "deleted"
    bool connectResult = false;
    // kWouldBlock from a false Connect means the connection is pending until OnConnect. Any other
    // error makes Connect fail at once, as ConnectFailureByEventOrAtOnce shows.
    int connectError = socket_error::kWouldBlock;
    // Any other value is returned as is. For example, 39 is a short send of the 40-byte request,
    // and a negative value sets kConnectionReset.
    int sendResult = -2;  // -2: take everything
    std::string sent;
    // A read takes at most len bytes from the front chunk. The leftover stays for the next read,
    // and a chunk is popped only once it is used up.
    std::deque<std::string> chunks;  // what each Receive gets (one chunk per read, cut to len)
    int receiveError = 0;            // when set, Receive fails with it
    bool closed = false;
    bool deleted = false;
};

// Plays the socket over the shared script, which the test owns. This lets the test inspect calls
// even after the socket has been deleted. error_ holds the last failure for LastError.
class ScriptedSocket : public AsyncSocket {
  public:
    explicit ScriptedSocket(SocketScript& script) : s_(script) {}
    // Records deletion in the script, since the socket object itself no longer exists when the
    // test checks.
    ~ScriptedSocket() override {
        s_.deleted = true;
        s_.calls.push_back("deleted");
    }
    bool Connect(const std::string& host, int port) override {
        s_.calls.push_back("connect " + host + ":" + std::to_string(port));
        error_ = s_.connectError;
        return s_.connectResult;
    }
    int Send(const void* data, std::size_t len) override {
        s_.calls.push_back("send");
        const int n = s_.sendResult == -2 ? static_cast<int>(len) : s_.sendResult;
        // Only the accepted bytes are appended, so a short send leaves sent shorter than the
        // request.
        if (n > 0) s_.sent.append(static_cast<const char*>(data), static_cast<std::size_t>(n));
        if (n < 0) error_ = socket_error::kConnectionReset;
        return n;
    }
    int Receive(void* data, std::size_t len) override {
        // A set receiveError wins over queued chunks. An empty queue reads as kWouldBlock, that
        // is, no data yet.
        if (s_.receiveError != 0) {
            error_ = s_.receiveError;
            return -1;
        }
        if (s_.chunks.empty()) {
            error_ = socket_error::kWouldBlock;
            return -1;
        }
        std::string& chunk = s_.chunks.front();
        // For example, a 300-byte chunk read with len 256 copies 256 bytes and keeps 44 at the
        // front.
        const std::size_t n = std::min(len, chunk.size());
        chunk.copy(static_cast<char*>(data), n);
        chunk.erase(0, n);
        if (chunk.empty()) s_.chunks.pop_front();
        return static_cast<int>(n);
    }
    void Close() override {
        s_.closed = true;
        s_.calls.push_back("close");
    }
    int LastError() const override { return error_; }

  private:
    SocketScript& s_;
    int error_ = 0;
};

class ScriptedFactory : public AsyncSocketFactory {
  public:
    explicit ScriptedFactory(SocketScript& script) : s_(script) {}
    std::unique_ptr<AsyncSocket> Create(AsyncSocketHandler&) override {
        // Returning nullptr lets CreateFailureIsReportedByCreate drive Create into failure.
        if (fail) return nullptr;
        return std::make_unique<ScriptedSocket>(s_);
    }
    bool fail = false;

  private:
    SocketScript& s_;
};

// The main frame as the socket sees it: records every call in order.
class FakeOwner : public LoginSocketOwner, public MessageBoxService {
  public:
    // Each callback pushes a short event name, so tests compare the whole sequence of owner calls.
    explicit FakeOwner(SocketScript& script) : s_(script) {}
    SharedState& State() override { return state; }
    void CloseLoginWait() override { events.push_back("wait closed"); }
    void SetLoginTitle() override { events.push_back("login title"); }
    void SetServerCloseTitle() override { events.push_back("server-close title"); }
    void OnLoginSucceeded() override {
        events.push_back("login succeeded");
        if (onLoginSucceeded) onLoginSucceeded();
    }
    void RefreshBalance() override { events.push_back("refresh balance"); }
    // Clears socket_ only if it is the socket held now. A test sees nullptr once the socket has
    // detached itself.
    void DetachSocket(CLoginSocket& socket) override {
        events.push_back("detach");
        if (socket_ == &socket) socket_ = nullptr;
    }
    MessageBoxService& Boxes() override { return *this; }
    // Records whether the socket was still attached and open when the box came up. It then passes
    // the request to the recorder and runs onBox, so a test can act while the box is shown.
    BoxResult Show(const BoxRequest& request) override {
        // A box never comes while the connection is still open and known to the owner.
        boxWhileAttached.push_back(socket_ != nullptr && !s_.closed);
        events.push_back("box");
        const BoxResult r = recorder.Show(request);
        if (onBox) onBox();
        return r;
    }

    SharedState state;
    RecordingMessageBoxService recorder;
    std::vector<std::string> events;
    std::vector<bool> boxWhileAttached;
    std::function<void()> onBox;
    // Runs inside OnLoginSucceeded, so a test can deliver a nested read at that moment.
    std::function<void()> onLoginSucceeded;
    // The test's handle to the live socket. It becomes null when the socket detaches, or when a
    // test releases it by hand.
    CLoginSocket* socket_ = nullptr;

  private:
    SocketScript& s_;
};

using test::Int;
using test::Message;

// The text is padded or cut to its 16-byte field, so the body is always 4 + 4 + 16 = 24 bytes.
std::string Reply(std::int32_t result, std::int32_t value = 1234, std::string text = "GOLD") {
    text.resize(16, '\0');
    return Message(2, Int(result) + Int(value) + text);
}

class LoginSocketTest : public ::testing::Test {
  protected:
    // factory and owner hold references to script, which is declared before them and so is built
    // first. The id and password go into the request, and the LOG folder lets log lines be written
    // under the work folder.
    LoginSocketTest() : factory(script), owner(script) {
        owner.state.m_strId = "testuser";
        owner.state.m_strPasswd = "testpass";
        owner.state.m_szWorkDir = folder.path();
        std::filesystem::create_directory(folder.File("LOG"));
    }
    ~LoginSocketTest() override {
        // Releases a socket still attached at the end. Sockets that detached during the test have
        // already been deleted.
        if (owner.socket_ != nullptr) owner.socket_->Release();
    }

    // A socket created, connected and, unless told otherwise, past its login request.
    CLoginSocket& Open(bool sendRequest = true) {
        // Allocated with new and ended by Release, never by delete, because deletion may have to
        // wait until a handler returns.
        auto* socket = new CLoginSocket(factory);
        socket->SetOwner(&owner);
        // A zero wait keeps accepted replies from blocking other tests.
        // AcceptedReplyBlocksTheConfiguredWait sets 500 ms.
        socket->SetAcceptWait(std::chrono::milliseconds(0));
        owner.socket_ = socket;
        EXPECT_TRUE(socket->Create());
        socket->Connect("127.0.0.1", 40001);
        // OnConnect(0) plays a successful connect event, which sends the login request. Passing
        // false leaves the connection pending for the connect tests.
        if (sendRequest) socket->OnConnect(0);
        // Events from opening are dropped, so each test sees only those of its own steps.
        owner.events.clear();
        return *socket;
    }
    void Receive(const std::string& bytes) {
        script.chunks.push_back(bytes);
        while (!script.chunks.empty() && owner.socket_ != nullptr) owner.socket_->OnReceive(0);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : owner.recorder.Boxes()) out.push_back(b.text);
        return out;
    }
    std::string LogFile() const {
        // Reads the log file named for the work folder and today's date.
        return test::ReadAll(SysLogPath(folder.path(), std::chrono::system_clock::now()));
    }

    test::TempFolder folder;
    SocketScript script;
    ScriptedFactory factory;
    FakeOwner owner;
};

TEST_F(LoginSocketTest, ConnectSendsTheRequestInOneCall) {
    Open();
    EXPECT_EQ(script.calls[0], "connect 127.0.0.1:40001");
    EXPECT_EQ(script.calls[1], "send");
    EXPECT_EQ(script.sent.size(), 40u);
    // "testuser" is 8 bytes, starting at offset 8 just after the header. The password field starts
    // at offset 24.
    EXPECT_EQ(script.sent.substr(8, 8), "testuser");
    EXPECT_EQ(script.sent.substr(24, 8), "testpass");
    const std::string log = LogFile();
    // The log holds CP949 bytes, so the expected UTF-8 text is converted before searching.
    EXPECT_NE(log.find(cp949::FromUtf8(" Socket 연결성공...\r\n")), std::string::npos);
    EXPECT_NE(log.find(cp949::FromUtf8(" 로그인 정보 전송...\r\n")), std::string::npos);
    EXPECT_TRUE(owner.recorder.Boxes().empty());
}

TEST_F(LoginSocketTest, AcceptedReplyStoresValuesThenSucceeds) {
    Open();
    Receive(Reply(0, -77, "ABCDEFGHIJKLMNOP"));
    EXPECT_TRUE(owner.state.m_bLogin);
    EXPECT_EQ(owner.state.m_szReplyField1, "Z");
    // The signed value -77 is stored as decimal text.
    EXPECT_EQ(owner.state.m_szLoginValue, "-77");
    EXPECT_EQ(owner.state.m_szLoginText, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(owner.events,
              (std::vector<std::string>{"wait closed", "login title", "login succeeded"}));
    // An accepted login keeps the connection open and attached to its owner.
    EXPECT_FALSE(script.closed);
    EXPECT_NE(owner.socket_, nullptr);
}

TEST_F(LoginSocketTest, AcceptedReplyBlocksTheConfiguredWait) {
    CLoginSocket& socket = Open();
    socket.SetAcceptWait(std::chrono::milliseconds(500));
    const auto start = std::chrono::steady_clock::now();
    Receive(Reply(0));
    // Measured with the steady clock, the handler blocks for at least the configured 500 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(LoginSocketTest, RefusedRepliesCloseBeforeTheirBox) {
    struct Case {
        std::int32_t result;
        const char* text;
        BoxIcon icon;
    };
    // Result 1 has no icon; the others use the error icon. Results 3 and -1 share one text.
    const Case cases[] = {
        {1, "이미 로그인 되어 있습니다.!", BoxIcon::None},
        {2, "로그인 실패. 계정정보를 확인하세요!", BoxIcon::Error},
        {3, "데이터 수신에러. 프로그램을 다시 실행하세요!", BoxIcon::Error},
        {-1, "데이터 수신에러. 프로그램을 다시 실행하세요!", BoxIcon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Fresh script and recorder each round. m_bLogin starts true so the refusal is seen to
        // clear it.
        script = SocketScript();
        owner.recorder.Clear();
        owner.boxWhileAttached.clear();
        owner.state.m_bLogin = true;
        Open();
        Receive(Reply(c.result));
        ASSERT_EQ(owner.recorder.Boxes().size(), 1u);
        const BoxRequest& box = owner.recorder.Boxes()[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "알림");
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.owner, "free");
        EXPECT_FALSE(box.window.IsSet());
        EXPECT_EQ(owner.events, (std::vector<std::string>{"wait closed", "detach", "box"}));
        // The box came after detach and close, so false was recorded at that moment.
        EXPECT_EQ(owner.boxWhileAttached, std::vector<bool>{false});
        EXPECT_FALSE(owner.state.m_bLogin);
        EXPECT_EQ(owner.socket_, nullptr);
        EXPECT_TRUE(script.deleted) << "deleted once its handler returned";
    }
}

TEST_F(LoginSocketTest, SendResultAndDeliveryAckInOneRead) {
    Open();
    Receive(Reply(0));
    owner.events.clear();
    // Status 1 with count 12, then an acknowledgement. The acknowledgement adds only a log line,
    // with no owner event and no box.
    Receive(Message(7, Int(1) + Int(12)) + Message(100, Int(9)));
    EXPECT_EQ(owner.events, (std::vector<std::string>{"refresh balance", "box"}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"총 [12] 건 전송이 완료되었습니다."});
    EXPECT_EQ(owner.recorder.Boxes()[0].icon, BoxIcon::None);
    EXPECT_NE(LogFile().find(cp949::FromUtf8(" m_DATA_DELIVERACK 패킷수신 \r\n")),
              std::string::npos);
    EXPECT_FALSE(script.closed);
    EXPECT_TRUE(owner.state.m_bLogin);
}

TEST_F(LoginSocketTest, SendResultCountsAndFailure) {
    Open();
    // A send result is handled even when no login reply has come yet.
    Receive(Message(7, Int(1) + Int(0)));  // also before the login reply
    // Status 0 gives the failure text with the error icon.
    Receive(Message(7, Int(0) + Int(5)));
    Receive(Message(7, Int(1)));  // short: count reads as zero
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"총 [0] 건 전송이 완료되었습니다.",
                                        "데이터 전송에 실패하였습니다. 다시 시도하세요!",
                                        "총 [0] 건 전송이 완료되었습니다."}));
    EXPECT_EQ(owner.recorder.Boxes()[1].icon, BoxIcon::Error);
    EXPECT_FALSE(script.closed);
}

TEST_F(LoginSocketTest, UnknownCommandOrBadLengthClosesAndDropsTheRest) {
    // Command 99, length -1 and length 65537. Each one closes the connection before the valid send
    // result behind it in the same read can be handled.
    const std::string bad[] = {Message(99, Int(0)), Int(2) + Int(-1), Int(7) + Int(65537)};
    for (const std::string& first : bad) {
        script = SocketScript();
        owner.recorder.Clear();
        Open();
        Receive(Reply(0));
        owner.events.clear();
        Receive(first + Message(7, Int(1) + Int(3)));
        // The only box is the receive error, so the send result for 3 never produced its own box.
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"데이터 수신에러. 프로그램을 다시 실행하세요!"});
        EXPECT_EQ(owner.events, (std::vector<std::string>{"wait closed", "detach", "box"}));
        EXPECT_FALSE(owner.state.m_bLogin);
        EXPECT_TRUE(script.deleted);
    }
}

TEST_F(LoginSocketTest, ReplyAcrossTwoReadsIsHandledOnce) {
    Open();
    const std::string reply = Reply(0);
    // 13 bytes are the 8-byte header plus 5 of the 24-byte body. No event may occur until the
    // remaining 19 bytes arrive.
    Receive(reply.substr(0, 13));
    EXPECT_TRUE(owner.events.empty());
    Receive(reply.substr(13));
    EXPECT_EQ(owner.events,
              (std::vector<std::string>{"wait closed", "login title", "login succeeded"}));
}

// 25 acknowledgements of 12 bytes make 300 bytes. The first read takes 256, that is 21 whole
// messages and 4 bytes of the next, and the parser joins those 4 bytes with the second read's 44.
TEST_F(LoginSocketTest, ReadsTakeAtMost256Bytes) {
    Open();
    // 300 bytes of acknowledgements (25 x 12) in one chunk: the first read takes 256 of them.
    std::string acks;
    for (int i = 0; i < 25; ++i) acks += Message(100, Int(i));
    script.chunks.push_back(acks);
    owner.socket_->OnReceive(0);
    EXPECT_EQ(script.chunks.front().size(), 300u - 256u);
    owner.socket_->OnReceive(0);
    std::size_t lines = 0;
    const std::string log = LogFile();
    // Advancing past each hit counts every occurrence once; 25 hits mean every acknowledgement was
    // logged.
    for (std::size_t at = 0; (at = log.find("DELIVERACK", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 25u);
}

TEST_F(LoginSocketTest, FailedReadIsReportedAndTheConnectionStays) {
    Open();
    script.receiveError = socket_error::kConnectionReset;
    // A read error shows a network box and logs it, but does not close or detach the socket.
    owner.socket_->OnReceive(0);
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"네트워크 에러! ::: 네트워크 환경을 확인하세요."});
    EXPECT_NE(LogFile().find(cp949::FromUtf8(" SOCKET (rcv()) ERROR. \r\n")), std::string::npos);
    EXPECT_FALSE(script.closed);
    EXPECT_NE(owner.socket_, nullptr);
}

// A false Connect with kHostNotFound fails at once, without any connect event. Otherwise nothing
// shows until OnConnect reports kConnectionRefused. Either way the box comes only after the socket
// has detached.
TEST_F(LoginSocketTest, ConnectFailureByEventOrAtOnce) {
    for (bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce);
        script = SocketScript();
        owner.recorder.Clear();
        if (atOnce) script.connectError = socket_error::kHostNotFound;
        Open(false);
        if (!atOnce) {
            EXPECT_TRUE(owner.recorder.Boxes().empty());
            owner.socket_->OnConnect(socket_error::kConnectionRefused);
        }
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"서버 접속실패 ::: 인터넷설정을 확인하세요."});
        EXPECT_EQ(owner.recorder.Boxes()[0].icon, BoxIcon::Error);
        EXPECT_EQ(owner.boxWhileAttached, std::vector<bool>{false});
        EXPECT_EQ(owner.socket_, nullptr);
        EXPECT_TRUE(script.deleted);
        EXPECT_NE(LogFile().find(cp949::FromUtf8(" Socket 연결실패...다시 시도바랍니다. \r\n")),
                  std::string::npos);
        owner.boxWhileAttached.clear();
    }
}

TEST_F(LoginSocketTest, RequestNotSentWholeLeavesTheConnectionOpen) {
    // -1 is a send error and 39 is one byte short of the 40-byte request. Both show the box, yet
    // the socket stays open and attached, so the test releases it itself.
    for (int result : {-1, 39}) {
        SCOPED_TRACE(::testing::Message() << "result " << result);
        script = SocketScript();
        owner.recorder.Clear();
        script.sendResult = result;
        Open(false);
        owner.events.clear();
        owner.socket_->OnConnect(0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"서버 접속실패! 다시 시도하세요."});
        EXPECT_EQ(owner.events, (std::vector<std::string>{"wait closed", "box"}));
        EXPECT_FALSE(script.closed);
        EXPECT_NE(owner.socket_, nullptr);
        EXPECT_NE(LogFile().find(cp949::FromUtf8(" SOCK_ERROR...send()-(프로그램 종료)\r\n")),
                  std::string::npos);
        owner.socket_->Release();
        owner.socket_ = nullptr;
    }
}

// The title changes first in both cases. A box appears only when the login had already been
// accepted.
TEST_F(LoginSocketTest, ServerCloseBeforeAndAfterLogin) {
    for (bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        script = SocketScript();
        owner.recorder.Clear();
        Open();
        if (loggedIn) Receive(Reply(0));
        owner.events.clear();
        owner.socket_->OnClose(0);
        if (loggedIn) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"서버연결이 종료되었습니다.!"});
            EXPECT_EQ(owner.events, (std::vector<std::string>{"server-close title", "wait closed",
                                                              "detach", "box"}));
        } else {
            EXPECT_TRUE(owner.recorder.Boxes().empty());
            EXPECT_EQ(owner.events,
                      (std::vector<std::string>{"server-close title", "wait closed", "detach"}));
        }
        EXPECT_FALSE(owner.state.m_bLogin);
        EXPECT_TRUE(script.deleted);
    }
}

// The test releases the socket from inside the box of the first send result. Deletion waits until
// the read handler returns, and the second send result in that read is dropped.
TEST_F(LoginSocketTest, ReleaseDuringABoxDefersDeletionAndStopsTheRead) {
    Open();
    // While the first send result's box is up, the user logs out.
    owner.onBox = [this] {
        if (owner.socket_ == nullptr) return;
        CLoginSocket* s = owner.socket_;
        owner.socket_ = nullptr;
        s->Release();
        EXPECT_FALSE(script.deleted) << "still inside its handler";
    };
    Receive(Message(7, Int(1) + Int(1)) + Message(7, Int(1) + Int(2)));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"총 [1] 건 전송이 완료되었습니다."});
    EXPECT_TRUE(script.closed);
    EXPECT_TRUE(script.deleted);
}

TEST_F(LoginSocketTest, NestedReceiveDuringLoginWorkKeepsOrder) {
    Open();
    // The acknowledgement sits in the same read as the reply. The nested read in onLoginSucceeded
    // adds a send result, and both must still be handled.
    script.chunks.push_back(Reply(0) + Message(100, Int(1)));
    owner.onLoginSucceeded = [this] {
        // A nested loop delivers the next read while the pages load.
        script.chunks.push_back(Message(7, Int(1) + Int(4)));
        owner.socket_->OnReceive(0);
    };
    owner.socket_->OnReceive(0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"총 [4] 건 전송이 완료되었습니다."});
    EXPECT_NE(LogFile().find("DELIVERACK"), std::string::npos);
}

// A socket that could not be made is reported only by Create's result, with no box, and is
// released as usual.
TEST_F(LoginSocketTest, CreateFailureIsReportedByCreate) {
    factory.fail = true;
    auto* socket = new CLoginSocket(factory);
    socket->SetOwner(&owner);
    EXPECT_FALSE(socket->Create());
    socket->Release();
    EXPECT_TRUE(owner.recorder.Boxes().empty());
}

TEST_F(LoginSocketTest, NoLogFolderLosesTheLineSilently) {
    // Without the LOG folder the log line is lost. The folder is not created again, and no box is
    // shown.
    std::filesystem::remove_all(folder.File("LOG"));
    Open();
    EXPECT_FALSE(std::filesystem::exists(folder.File("LOG")));
    EXPECT_TRUE(owner.recorder.Boxes().empty());
}

}  // namespace
}  // namespace pellora
