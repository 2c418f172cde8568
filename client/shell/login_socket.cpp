/*
 * Drives the login connection over an asynchronous platform socket made by the factory. Connect
 * starts the connection, and OnConnect then sends the 40-byte login request built from the owner's
 * shared state. OnReceive feeds arriving bytes to the frame parser and dispatches each complete
 * message: a login reply, a delivery acknowledgement or a send result. Any other message ends the
 * connection with an error box. Closing marks the object closed and released and detaches it from
 * its owner, and HandlerScope holds off deletion until no handler of this socket is still on the
 * stack.
 */
#include "client/shell/login_socket.h"

#include <cstdio>
#include <thread>

#include "client/shell/login_socket_owner.h"
#include "client/shell/sys_log.h"
#include "platform/cp949.h"
#include "platform/trace.h"

namespace pellora {

namespace {

// System-log texts (UTF-8 here, written as CP949).
constexpr const char* kLogConnected = "Socket 연결성공...";
constexpr const char* kLogConnectFailed = "Socket 연결실패...다시 시도바랍니다. ";
constexpr const char* kLogRequestSent = "로그인 정보 전송...";
constexpr const char* kLogRequestFailed = "SOCK_ERROR...send()-(프로그램 종료)";
constexpr const char* kLogDeliveryAck = "m_DATA_DELIVERACK 패킷수신 ";
constexpr const char* kLogReadFailed = "SOCKET (rcv()) ERROR. ";

// One receive reads at most 256 bytes; larger messages build up in the frame parser over several
// reads.
constexpr std::size_t kReadSize = 256;

}  // namespace

// Counts the handlers of this socket on the stack; the last one to leave deletes a released
// socket, so the object outlives every nested event loop run from its handlers.
class CLoginSocket::HandlerScope {
  public:
    explicit HandlerScope(CLoginSocket& socket) : m_socket(socket) { ++m_socket.m_handlerDepth; }
    ~HandlerScope() {
        if (--m_socket.m_handlerDepth == 0 && m_socket.m_bReleased) delete &m_socket;
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

  private:
    CLoginSocket& m_socket;
};

CLoginSocket::CLoginSocket(AsyncSocketFactory& factory) : m_factory(factory) {}

CLoginSocket::~CLoginSocket() = default;

bool CLoginSocket::Create() {
    if (!m_socket) m_socket = m_factory.Create(*this);
    return m_socket != nullptr;
}

void CLoginSocket::Connect(const std::string& host, int port) {
    HandlerScope scope(*this);
    if (m_bClosed) return;
    if (!m_socket) {
        OnConnect(socket_error::kNotConnected);
        return;
    }
    // A true result means connected at once; with would-block the connect goes on and its result
    // arrives later through OnConnect.
    if (m_socket->Connect(host, port)) return;
    const int error = m_socket->LastError();
    if (error == socket_error::kWouldBlock) return;
    // An unset error is reported as not connected, so OnConnect still takes the failure path.
    OnConnect(error != 0 ? error : socket_error::kNotConnected);
}

void CLoginSocket::Release() {
    if (!m_bClosed) {
        m_bClosed = true;
        if (m_socket) m_socket->Close();
        m_frame.Clear();
    }
    m_bReleased = true;
    // While a handler is running, deletion is left to the last HandlerScope, so that handler never
    // continues on a deleted object.
    if (m_handlerDepth == 0) delete this;
}

void CLoginSocket::CloseConnection() {
    if (m_bClosed) return;
    m_bClosed = true;
    if (m_socket) m_socket->Close();
    m_frame.Clear();
    // Marks the socket released without deleting it; deletion happens when the enclosing handler's
    // HandlerScope exits.
    m_bReleased = true;
    if (m_pOwner != nullptr) m_pOwner->DetachSocket(*this);
}

void CLoginSocket::Log(const char* utf8Text) {
    m_szLog = cp949::FromUtf8(utf8Text);
    WriteSysLog(m_pOwner->State().m_szWorkDir, m_szLog, "Y");
}

void CLoginSocket::Box(LoginSocketOwner& owner, const std::string& utf8Text, BoxIcon icon) {
    BoxRequest request;
    request.text = utf8Text;
    request.caption = login_text::kCaption;
    request.icon = icon;
    request.buttons = BoxButtons::Ok;
    request.owner = "free";
    request.window = OwnerWindow();
    owner.Boxes().Show(request);
}

void CLoginSocket::OnConnect(int error) {
    HandlerScope scope(*this);
    if (m_bClosed || m_pOwner == nullptr) return;
    if (error != 0) {
        trace::Write(trace::kSocket,
                     "login connection: connect failed, error " + std::to_string(error));
        m_pOwner->CloseLoginWait();
        Log(kLogConnectFailed);
        // The owner is taken before CloseConnection, which detaches the socket from it, so the box
        // can still be shown through it.
        LoginSocketOwner& owner = *m_pOwner;
        CloseConnection();
        Box(owner, login_text::kConnectFailed, BoxIcon::Error);
        return;
    }
    Log(kLogConnected);
    SendLogin();
}

void CLoginSocket::SendLogin() {
    HandlerScope scope(*this);
    if (m_bClosed || m_pOwner == nullptr || !m_socket) return;
    const SharedState& state = m_pOwner->State();
    // The id and password come from the shared state as CP949 bytes, as the login dialog stored
    // them.
    m_request = login::BuildLoginRequest(state.m_strId, state.m_strPasswd);
    const int sent = m_socket->Send(m_request.data(), m_request.size());
    // Only a send of the whole request counts as success; a partial send takes the failure path.
    if (sent == static_cast<int>(m_request.size())) {
        Log(kLogRequestSent);
        return;
    }
    // The connection is left open: the next login, the logout or the exit closes it.
    trace::Write(trace::kSocket, "login connection: the login request was not sent whole (" +
                                     std::to_string(sent) + " of " +
                                     std::to_string(m_request.size()) + " bytes, error " +
                                     std::to_string(m_socket->LastError()) + ")");
    m_pOwner->CloseLoginWait();
    Log(kLogRequestFailed);
    Box(*m_pOwner, login_text::kSendFailed, BoxIcon::Error);
}

void CLoginSocket::OnReceive(int error) {
    HandlerScope scope(*this);
    if (m_bClosed || m_pOwner == nullptr || !m_socket) return;
    char buffer[kReadSize];
    // When the event carries an error, nothing is read and the read counts as failed.
    const int got = error == 0 ? m_socket->Receive(buffer, sizeof buffer) : -1;
    if (got < 0) {
        // A would-block without an error only means no data was ready, so the event is ignored.
        if (error == 0 && m_socket->LastError() == socket_error::kWouldBlock) return;
        trace::Write(trace::kSocket,
                     "login connection: read failed, error " +
                         std::to_string(error != 0 ? error : m_socket->LastError()));
        Log(kLogReadFailed);
        Box(*m_pOwner, login_text::kReadFailed, BoxIcon::Error);
        return;
    }
    if (got == 0) return;  // the end of the stream: the close event follows
    m_frame.Append(std::string_view(buffer, static_cast<std::size_t>(got)));
    // The loop stops once a message has closed the connection; CloseConnection has already emptied
    // the parser, and the object stays alive until this handler's scope exits.
    while (!m_bClosed) {
        std::optional<login::ServerMessage> message = m_frame.Next();
        if (!message) break;
        HandleMessage(*message);
    }
}

void CLoginSocket::HandleMessage(const login::ServerMessage& message) {
    // A bad length leaves the stream impossible to frame, so it is refused like an unknown
    // command.
    if (message.badLength) {
        RefuseMessage();
        return;
    }
    switch (message.command) {
        case login::kCmdLoginReply:
            HandleLoginReply(message);
            break;
        case login::kCmdDeliveryAck:
            Log(kLogDeliveryAck);
            break;
        case login::kCmdSendResult:
            HandleSendResult(message);
            break;
        default:
            RefuseMessage();
            break;
    }
}

void CLoginSocket::HandleLoginReply(const login::ServerMessage& message) {
    const login::LoginReply reply = login::DecodeLoginReply(message);
    SharedState& state = m_pOwner->State();
    // Result 0 is acceptance; the value is kept as decimal text and the reply text as its raw
    // bytes.
    if (reply.result == 0) {
        state.m_szReplyField1 = "Z";
        state.m_bLogin = true;
        state.m_szLoginValue = std::to_string(reply.value);
        state.m_szLoginText = reply.text;
        // The user interface blocks here on purpose before the pages are read.
        if (m_acceptWait.count() > 0) std::this_thread::sleep_for(m_acceptWait);
        m_pOwner->CloseLoginWait();
        m_pOwner->SetLoginTitle();
        m_pOwner->OnLoginSucceeded();
        return;
    }
    const char* text = login_text::kReceiveError;
    BoxIcon icon = BoxIcon::Error;
    // Result 1 (already logged in) is shown without an icon, result 2 as a failed login and any
    // other value as a receive error; each non-zero result logs out and ends the connection.
    if (reply.result == 1) {
        text = login_text::kAlreadyLoggedIn;
        icon = BoxIcon::None;
    } else if (reply.result == 2) {
        text = login_text::kLoginFailed;
    }
    m_pOwner->CloseLoginWait();
    state.m_bLogin = false;
    LoginSocketOwner& owner = *m_pOwner;
    CloseConnection();
    Box(owner, text, icon);
}

void CLoginSocket::HandleSendResult(const login::ServerMessage& message) {
    const login::SendResult result = login::DecodeSendResult(message);
    // Any status other than 1 reports the run as failed, and the balance is then not refreshed.
    if (result.status != 1) {
        Box(*m_pOwner, login_text::kSendRunFailed, BoxIcon::Error);
        return;
    }
    m_pOwner->RefreshBalance();
    char text[128];
    // A count of 5 gives "총 [5] 건 전송이 완료되었습니다.", well inside the 128-byte buffer.
    std::snprintf(text, sizeof text, "%s[%d] %s", "총 ", result.count, "건 전송이 완료되었습니다.");
    Box(*m_pOwner, text, BoxIcon::None);
}

void CLoginSocket::RefuseMessage() {
    m_pOwner->CloseLoginWait();
    m_pOwner->State().m_bLogin = false;
    LoginSocketOwner& owner = *m_pOwner;
    CloseConnection();
    Box(owner, login_text::kReceiveError, BoxIcon::Error);
}

// Send events need no handling: SendLogin sends the request in one call and deals with a short
// send itself.
void CLoginSocket::OnSend(int /*error*/) {}

void CLoginSocket::OnClose(int error) {
    HandlerScope scope(*this);
    if (m_bClosed || m_pOwner == nullptr) return;
    SharedState& state = m_pOwner->State();
    // The login state is read before it is cleared, so the server-closed box appears only for a
    // user who was logged in.
    const bool wasLoggedIn = state.m_bLogin;
    trace::Write(trace::kSocket, std::string("login connection: closed by the server, error ") +
                                     std::to_string(error) +
                                     (wasLoggedIn ? ", logged in" : ", not logged in"));
    m_pOwner->SetServerCloseTitle();
    state.m_bLogin = false;
    m_pOwner->CloseLoginWait();
    LoginSocketOwner& owner = *m_pOwner;
    CloseConnection();
    if (wasLoggedIn) {
        Box(owner, login_text::kServerClosed, BoxIcon::Error);
    }
}

}  // namespace pellora
