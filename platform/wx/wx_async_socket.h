#pragma once
// The toolkit backend of AsyncSocket: a non-blocking socket client whose events arrive on the
// UI thread through the toolkit's event loop.

#include <memory>
#include <string>

#include "platform/async_socket.h"

class wxSocketClient;

namespace pellora {

/// An AsyncSocket over the toolkit's socket client. A connect that fails later (refused,
/// reset) is reported as OnConnect(error); one that has not finished after the TCP connect
/// timeout as OnConnect(kTimedOut). OnSend comes when the socket can take data again after a
/// send that would block or was taken only in part. The handler may destroy this object from
/// inside any of its events.
class WxAsyncSocket : public AsyncSocket {
  public:
    /// A socket reporting to handler, which must outlive it.
    explicit WxAsyncSocket(AsyncSocketHandler& handler);
    ~WxAsyncSocket() override;
    WxAsyncSocket(const WxAsyncSocket&) = delete;
    WxAsyncSocket& operator=(const WxAsyncSocket&) = delete;

    bool Connect(const std::string& host, int port) override;
    int Send(const void* data, std::size_t len) override;
    int Receive(void* data, std::size_t len) override;
    void Close() override;
    int LastError() const override { return m_lastError; }

    /// Asks for a kernel send buffer of bytes (SO_SNDBUF) on the next Connect; 0 = default.
    void SetSendBufferSize(int bytes) { m_sendBufferBytes = bytes; }
    /// The connect timeout of the next Connect (the TCP connect timeout unless set).
    void SetConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }

  private:
    class Bridge;
    friend class Bridge;
    enum class State { Idle, Connecting, Connected, Closed };

    void HandleSocketEvent(int generation, int kind);
    void HandleConnected(int generation);
    void HandleTimeout(int generation);
    // Writes "host:port what" with the toolkit's last error to the socket trace.
    void Trace(const char* what, int error) const;

    AsyncSocketHandler& m_handler;
    Bridge* m_bridge;  // deleted by the toolkit once no event of it can be running
    wxSocketClient* m_socket = nullptr;
    State m_state = State::Idle;
    int m_generation = 0;
    int m_lastError = 0;
    bool m_wantSend = false;
    int m_sendBufferBytes = 0;
    int m_connectTimeoutMs;
    std::string m_peer;  // "host:port" of the last Connect, for the trace
};

/// Makes WxAsyncSocket objects.
class WxAsyncSocketFactory : public AsyncSocketFactory {
  public:
    std::unique_ptr<AsyncSocket> Create(AsyncSocketHandler& handler) override;
    /// The send buffer size (SO_SNDBUF) of the sockets made from now on; 0 = default.
    void SetSendBufferSize(int bytes) { m_sendBufferBytes = bytes; }

  private:
    int m_sendBufferBytes = 0;
};

}  // namespace pellora
