#pragma once
// The send connection's socket: the check request, and the events passed to its owner.

#include <memory>
#include <string>

#include "client/sending/send_check.h"
#include "platform/async_socket.h"

namespace pellora {

/// Receives the events of the send connection (the send run).
class SendSocketOwner {
  public:
    virtual ~SendSocketOwner() = default;
    /// The connect finished; error 0 when the connection is up.
    virtual void OnSendSocketConnect(int error) = 0;
    /// Data can be read.
    virtual void OnSendSocketReceive(int error) = 0;
    /// The connection can take data again.
    virtual void OnSendSocketSend(int error) = 0;
    /// The server closed the connection.
    virtual void OnSendSocketClose(int error) = 0;
};

/// The client's side of one send connection (TCP, SendPort() of the service host). Its event
/// handlers only pass the event to the owner and touch nothing afterwards, so the owner may
/// release the object once the outermost handler has returned.
class CSendSocket : public AsyncSocketHandler {
  public:
    /// A socket not yet created; its AsyncSocket comes from factory (which must outlive it).
    explicit CSendSocket(AsyncSocketFactory& factory) : m_factory(factory) {}
    CSendSocket(const CSendSocket&) = delete;
    CSendSocket& operator=(const CSendSocket&) = delete;
    ~CSendSocket() override;

    /// The owner that receives the events (not owned); nullptr stops them.
    void SetOwner(SendSocketOwner* owner) { m_pOwner = owner; }
    /// Creates the stream socket; false when it cannot be created.
    bool Create();
    /// Starts connecting; false with LastError() when it did not start (kWouldBlock: started).
    bool Connect(const std::string& host, int port);
    /// Sends up to len bytes: the count taken, or -1 with LastError().
    int Send(const void* data, std::size_t len);
    /// Reads up to len bytes: the count (0 at the end of the stream), or -1 with LastError().
    int Receive(void* data, std::size_t len);
    /// Closes the connection; no event follows.
    void Close();
    /// The error of the last failed call.
    int LastError() const;

    /// Builds m_request and sends its 36 bytes with one send call: the count taken, or -1.
    int SendRequest(const std::string& id, int kind, int count, int estimate);

    /// The check request as last built and the last reply judged.
    SendCheckRequest m_request;
    SendCheckReply m_reply;

    void OnConnect(int error) override;
    void OnReceive(int error) override;
    void OnSend(int error) override;
    void OnClose(int error) override;

  private:
    AsyncSocketFactory& m_factory;
    SendSocketOwner* m_pOwner = nullptr;
    std::unique_ptr<AsyncSocket> m_socket;
    int m_lastError = 0;
};

}  // namespace pellora
