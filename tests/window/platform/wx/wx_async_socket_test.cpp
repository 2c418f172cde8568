// The toolkit's socket behind AsyncSocket against real loopback sockets: a connect that never
// finishes times out, and every failure reaches the caller under its own code.
#include "platform/wx/wx_async_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

/// Writes down every event of a socket, as "connect 10060" and the like.
class EventLog : public AsyncSocketHandler {
  public:
    void OnConnect(int error) override { events.push_back("connect " + std::to_string(error)); }
    void OnReceive(int error) override { events.push_back("receive " + std::to_string(error)); }
    void OnSend(int error) override { events.push_back("send " + std::to_string(error)); }
    void OnClose(int error) override { events.push_back("close " + std::to_string(error)); }
    bool Saw(const std::string& event) const {
        for (const std::string& e : events) {
            if (e == event) return true;
        }
        return false;
    }
    std::vector<std::string> events;
};

/// A listening loopback socket that accepts nothing by itself; its port.
class Listener {
  public:
    explicit Listener(int backlog) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, backlog);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() {
        for (int fd : m_others) ::close(fd);
        ::close(m_fd);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int Port() const { return m_port; }
    /// Takes the next waiting connection; -1 when none came.
    int Accept() {
        const int fd = ::accept(m_fd, nullptr, nullptr);
        if (fd >= 0) m_others.push_back(fd);
        return fd;
    }
    /// Starts count connections that nobody takes, so that the accept queue stays full.
    void Crowd(int count) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<unsigned short>(m_port));
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_others.push_back(fd);
        }
    }

  private:
    int m_fd = -1;
    int m_port = 0;
    std::vector<int> m_others;
};

/// A loopback port with no listener: a free port taken and given back.
int ClosedPort() {
    const Listener listener(1);
    return listener.Port();
}

TEST(WxAsyncSocket, AConnectThatNeverFinishesTimesOut) {
    // A listener whose accept queue is full drops every further connection request, so the
    // connect below neither succeeds nor fails.
    Listener listener(0);
    listener.Crowd(8);
    EventLog log;
    WxAsyncSocket socket(log);
    socket.SetConnectTimeout(300);
    EXPECT_FALSE(socket.Connect("127.0.0.1", listener.Port()));
    EXPECT_EQ(socket.LastError(), socket_error::kWouldBlock);
    ASSERT_TRUE(test::PumpUntil("the connect's end", [&] { return !log.events.empty(); }));
    EXPECT_EQ(log.events, std::vector<std::string>{"connect 10060"});
    // Timed out, it is no connection.
    char byte = 'x';
    EXPECT_EQ(socket.Send(&byte, 1), -1);
    EXPECT_EQ(socket.LastError(), socket_error::kNotConnected);
    EXPECT_EQ(socket.Receive(&byte, 1), -1);
    EXPECT_EQ(socket.LastError(), socket_error::kNotConnected);
}

TEST(WxAsyncSocket, AConnectedSocketKeepsNoTimeout) {
    Listener listener(4);
    EventLog log;
    WxAsyncSocket socket(log);
    socket.SetConnectTimeout(300);
    socket.Connect("127.0.0.1", listener.Port());
    ASSERT_TRUE(test::PumpUntil("the connect", [&] { return log.Saw("connect 0"); }));
    ASSERT_GE(listener.Accept(), 0);
    // Well past the timeout the connection stands and still carries bytes.
    const auto past = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
    ASSERT_TRUE(test::PumpUntil("the time past the timeout",
                                [&] { return std::chrono::steady_clock::now() >= past; }));
    EXPECT_EQ(log.events, std::vector<std::string>{"connect 0"});
    EXPECT_EQ(socket.Send("ab", 2), 2);
}

// Each way a connection fails or ends, with the code the caller reads and the events it gets.
TEST(WxAsyncSocket, FailuresReachTheCallerUnderTheirCodes) {
    char buffer[16];
    {
        SCOPED_TRACE("no connect yet");
        EventLog log;
        WxAsyncSocket socket(log);
        EXPECT_EQ(socket.Send("a", 1), -1);
        EXPECT_EQ(socket.LastError(), socket_error::kNotConnected);
        EXPECT_EQ(socket.Receive(buffer, sizeof buffer), -1);
        EXPECT_EQ(socket.LastError(), socket_error::kNotConnected);
    }
    {
        SCOPED_TRACE("a host that does not resolve");
        EventLog log;
        WxAsyncSocket socket(log);
        EXPECT_FALSE(socket.Connect("no-such-host.invalid", 80));
        EXPECT_EQ(socket.LastError(), socket_error::kHostNotFound);
        EXPECT_TRUE(test::Settle());
        EXPECT_TRUE(log.events.empty()) << "a failure at once brings no event";
    }
    {
        SCOPED_TRACE("a port nobody listens on");
        EventLog log;
        WxAsyncSocket socket(log);
        socket.SetConnectTimeout(60'000);
        if (socket.Connect("127.0.0.1", ClosedPort())) FAIL() << "connected to a closed port";
        if (socket.LastError() == socket_error::kWouldBlock) {
            ASSERT_TRUE(test::PumpUntil("the refusal", [&] { return !log.events.empty(); }));
            EXPECT_EQ(log.events, std::vector<std::string>{"connect 10061"});
        } else {
            EXPECT_EQ(socket.LastError(), socket_error::kConnectionRefused);
        }
    }
    {
        SCOPED_TRACE("the peer ends the stream");
        Listener listener(4);
        EventLog log;
        WxAsyncSocket socket(log);
        socket.Connect("127.0.0.1", listener.Port());
        ASSERT_TRUE(test::PumpUntil("the connect", [&] { return log.Saw("connect 0"); }));
        const int peer = listener.Accept();
        ASSERT_GE(peer, 0);
        ASSERT_EQ(::write(peer, "hi", 2), 2);
        ::shutdown(peer, SHUT_WR);
        ASSERT_TRUE(test::PumpUntil("the bytes", [&] { return log.Saw("receive 0"); }));
        // What came before the end is read, then the end reads as 0.
        std::string read;
        for (int n; (n = socket.Receive(buffer, sizeof buffer)) > 0;) read.append(buffer, n);
        EXPECT_EQ(read, "hi");
        EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 0);
    }
}

}  // namespace
}  // namespace pellora
