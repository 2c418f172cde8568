#pragma once
// The login connection: sends the login request and handles every message of the server.

#include <chrono>
#include <memory>
#include <string>

#include "client/shell/login_frame_parser.h"
#include "platform/async_socket.h"
#include "platform/message_box.h"

namespace pellora {

class LoginSocketOwner;

/// Box texts of the login connection (UTF-8).
namespace login_text {
/// The socket cannot be created (shown by the main frame, owner the frame, error icon).
inline constexpr const char* kCreateFailed = "네트워크 연결실패! 재시도 바랍니다.";
inline constexpr const char* kConnectFailed = "서버 접속실패 ::: 인터넷설정을 확인하세요.";
inline constexpr const char* kSendFailed = "서버 접속실패! 다시 시도하세요.";
inline constexpr const char* kAlreadyLoggedIn = "이미 로그인 되어 있습니다.!";
inline constexpr const char* kLoginFailed = "로그인 실패. 계정정보를 확인하세요!";
inline constexpr const char* kReceiveError = "데이터 수신에러. 프로그램을 다시 실행하세요!";
inline constexpr const char* kSendRunFailed = "데이터 전송에 실패하였습니다. 다시 시도하세요!";
inline constexpr const char* kReadFailed = "네트워크 에러! ::: 네트워크 환경을 확인하세요.";
inline constexpr const char* kServerClosed = "서버연결이 종료되었습니다.!";
/// Caption of every box of the login connection.
inline constexpr const char* kCaption = "알림";
}  // namespace login_text

/// The client's side of the login connection (TCP, port LoginPort() of the service host).
///
/// Use from the main frame's ConnectServer:
///   m_pSocket = new CLoginSocket(factory);
///   m_pSocket->SetOwner(this);
///   if (!m_pSocket->Create()) { CloseLoginWait(); m_pSocket->Release(); m_pSocket = nullptr;
///                               /* box login_text::kCreateFailed, owner the frame */ }
///   else m_pSocket->Connect(settings::ServiceHost(), settings::LoginPort());
/// After Connect (and after any event) m_pSocket may already be NULL: every path that ends the
/// connection detaches the socket from the owner (LoginSocketOwner::DetachSocket) before its
/// box. The object deletes itself; the frame ends a connection with Release().
class CLoginSocket : public AsyncSocketHandler {
  public:
    /// A socket not yet created; its AsyncSocket comes from factory (which must outlive it).
    explicit CLoginSocket(AsyncSocketFactory& factory);
    CLoginSocket(const CLoginSocket&) = delete;
    CLoginSocket& operator=(const CLoginSocket&) = delete;

    /// Stores the main frame as owner (not owned). Must be set before Create.
    void SetOwner(LoginSocketOwner* owner) { m_pOwner = owner; }

    /// Creates the stream socket; false when it cannot be created.
    bool Create();

    /// Starts connecting to host:port. The outcome arrives as OnConnect; a connect that fails at
    /// once (other than would-block, e.g. an unknown host) is handled as OnConnect with that
    /// error, which ends the connection before Connect returns.
    void Connect(const std::string& host, int port);

    /// Closes the connection without any event or message and gives the object up: it is
    /// deleted now, or when its running event handler returns. The caller must forget it.
    void Release();

    /// Builds LoginRequest from the owner's m_strId and m_strPasswd and sends it in one call.
    void SendLogin();

    /// True until the connection has been closed.
    bool IsOpen() const { return !m_bClosed; }

    /// The time the UI blocks after an accepted login (500 ms; tests shorten it).
    void SetAcceptWait(std::chrono::milliseconds wait) { m_acceptWait = wait; }

    /// The 40 bytes last built by SendLogin.
    const std::string& Request() const { return m_request; }

    void OnConnect(int error) override;
    void OnReceive(int error) override;
    void OnSend(int error) override;
    void OnClose(int error) override;

  private:
    class HandlerScope;

    ~CLoginSocket() override;

    void HandleMessage(const login::ServerMessage& message);
    void HandleLoginReply(const login::ServerMessage& message);
    void HandleSendResult(const login::ServerMessage& message);
    void RefuseMessage();
    void CloseConnection();
    void Log(const char* utf8Text);
    static void Box(LoginSocketOwner& owner, const std::string& utf8Text, BoxIcon icon);

    AsyncSocketFactory& m_factory;
    LoginSocketOwner* m_pOwner = nullptr;
    std::unique_ptr<AsyncSocket> m_socket;
    std::string m_szLog;
    std::string m_request;
    login::LoginFrameParser m_frame;
    std::chrono::milliseconds m_acceptWait{500};
    int m_handlerDepth = 0;
    bool m_bClosed = false;
    bool m_bReleased = false;
};

}  // namespace pellora
