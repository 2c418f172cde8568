#pragma once
// Asynchronous stream socket with events delivered on the UI thread (in place of the classic
// asynchronous socket class). Backend: platform/wx/.

#include <cstddef>
#include <memory>
#include <string>

namespace pellora {

/// Error codes reported by AsyncSocket (classic socket numbering).
namespace socket_error {
inline constexpr int kNone = 0;
inline constexpr int kWouldBlock = 10035;
inline constexpr int kNotConnected = 10057;
inline constexpr int kConnectionRefused = 10061;
inline constexpr int kTimedOut = 10060;
inline constexpr int kHostNotFound = 11001;
inline constexpr int kConnectionReset = 10054;
}  // namespace socket_error

/// Receives the events of an AsyncSocket on the UI thread.
class AsyncSocketHandler {
public:
    virtual ~AsyncSocketHandler() = default;
    /// The connect finished; error 0 on success.
    virtual void OnConnect(int error) = 0;
    /// Data can be read.
    virtual void OnReceive(int error) = 0;
    /// The socket can take more data after a would-block send.
    virtual void OnSend(int error) = 0;
    /// The peer or the network closed the connection.
    virtual void OnClose(int error) = 0;
};

/// A non-blocking TCP client socket.
class AsyncSocket {
public:
    virtual ~AsyncSocket() = default;
    /// Starts connecting; false with LastError() when it fails at once (would-block is not a
    /// failure: the outcome arrives as OnConnect). Connects time out after the TCP timeout.
    virtual bool Connect(const std::string& host, int port) = 0;
    /// Sends up to len bytes; the count taken, or -1 with LastError() (kWouldBlock when full).
    virtual int Send(const void* data, std::size_t len) = 0;
    /// Reads up to len bytes; the count read (0 at the end), or -1 with LastError().
    virtual int Receive(void* data, std::size_t len) = 0;
    /// Closes the connection; no event follows.
    virtual void Close() = 0;
    /// The error of the last failed call.
    virtual int LastError() const = 0;
};

/// Makes sockets; replaceable in tests.
class AsyncSocketFactory {
public:
    virtual ~AsyncSocketFactory() = default;
    /// A new socket reporting to handler; nullptr when it cannot be created.
    virtual std::unique_ptr<AsyncSocket> Create(AsyncSocketHandler& handler) = 0;
};

}  // namespace pellora
