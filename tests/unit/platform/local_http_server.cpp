/*
 * A loopback HTTP server for tests. The constructor binds a listener on a kernel-chosen port and
 * starts a thread in Run, which polls the listener every 50 ms and hands each accepted connection
 * to Serve, one at a time. Serve reads until the head and its Content-Length body are in, records
 * the raw request under the mutex, asks the responder for a CannedReply and writes it, cut into
 * 4096-byte pieces when a piece delay is set, then keeps the connection open for the reply's hold
 * time. The destructor raises the stop flag that every wait loop checks, joins the thread and only
 * then closes the listener.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace pellora::test {
namespace {

int Listen(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    // SO_REUSEADDR lets the port be bound again while an earlier connection on it still lingers in
    // TIME_WAIT.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        throw std::runtime_error("bind/listen");
    }
    // getsockname reads back the port the kernel chose, in network byte order, hence the ntohs
    // below.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// True only when poll reports data or a hangup within the timeout. A timeout or an error gives
// false, so callers loop and check m_stop again.
bool WaitReadable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

// The Content-Length of a request head, 0 when it has none.
std::size_t ContentLength(const std::string& head) {
    // The header name is matched in any case. strtoull skips the blanks after the colon, so
    // "content-length: 12" gives 12, and a value with no digits gives 0. The size test needs at
    // least one character after the colon.
    for (const std::string& line : HeaderLines(head)) {
        if (line.size() > 15 && ::strncasecmp(line.c_str(), "Content-Length:", 15) == 0) {
            return std::strtoull(line.c_str() + 15, nullptr, 10);
        }
    }
    return 0;
}

}  // namespace

// The listener and port are set before the thread starts, so port() is valid once the constructor
// returns and Run never polls an unset descriptor.
LocalHttpServer::LocalHttpServer(Responder responder) : m_responder(std::move(responder)) {
    m_listener = Listen(m_port);
    m_thread = std::thread([this] { Run(); });
}

// Run and Serve recheck m_stop at least every 50 ms, so join returns quickly even in the middle of
// a connection. The listener is closed only after the thread can no longer use it.
LocalHttpServer::~LocalHttpServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::vector<std::string> LocalHttpServer::requests() const {
    // The test thread calls this while the server thread may still be appending, so the copy is
    // taken under the lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

CannedReply LocalHttpServer::Reply(int status, const std::string& body) {
    CannedReply reply;
    // The reason phrase is always "X". "Connection: close" fits Serve answering one request per
    // connection. Reply(500, "<html/>") gives "HTTP/1.1 500 X\r\nContent-Length: 7\r\nConnection:
    // close\r\n\r\n<html/>".
    reply.bytes = "HTTP/1.1 " + std::to_string(status) +
                  " X\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body;
    return reply;
}

void LocalHttpServer::Run() {
    while (!m_stop) {
        // A bounded poll replaces a blocking accept, so a raised stop flag is seen within 50 ms.
        if (!WaitReadable(m_listener, 50)) continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept is skipped and the loop polls again.
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void LocalHttpServer::Serve(int client) {
    std::string request;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[65536];
    // Reading one request is capped at ten seconds, so a client that stalls cannot hold the
    // single-connection server forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_stop && std::chrono::steady_clock::now() < deadline) {
        // The read is done once the head, its four-byte blank line and the wanted body bytes are
        // in. The check runs before the next poll, so a request that came in one recv ends without
        // waiting another 50 ms.
        if (headEnd != std::string::npos && request.size() >= headEnd + 4 + wanted) break;
        if (!WaitReadable(client, 50)) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // End of stream or an error before the request is complete drops the connection without
        // recording anything.
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
        if (headEnd == std::string::npos) {
            headEnd = request.find("\r\n\r\n");
            // The head passed on keeps the CRLF of its last header (headEnd + 2), which
            // HeaderLines needs in order to return that last line.
            if (headEnd != std::string::npos)
                wanted = ContentLength(request.substr(0, headEnd + 2));
        }
    }
    // A head that never completed is neither recorded nor answered. A body cut short by the
    // deadline or the stop flag is still recorded.
    if (headEnd == std::string::npos) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    // The request is recorded before the reply is built, so requests() holds it by the time the
    // client has read the answer.
    const CannedReply reply = m_responder(request);
    std::size_t sent = 0;
    while (sent < reply.bytes.size() && !m_stop) {
        // With a piece delay, each send carries at most 4096 bytes and a pause follows it. Without
        // one, all remaining bytes are offered at once, and the loop covers a send that takes
        // fewer.
        const std::size_t piece = reply.pieceDelay.count() > 0
                                      ? std::min<std::size_t>(4096, reply.bytes.size() - sent)
                                      : reply.bytes.size() - sent;
        // MSG_NOSIGNAL turns a write to a closed client into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(client, reply.bytes.data() + sent, piece, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away
        sent += static_cast<std::size_t>(n);
        if (reply.pieceDelay.count() > 0) std::this_thread::sleep_for(reply.pieceDelay);
    }
    // After the reply, the connection stays open up to the hold time while anything the client
    // sends is read and dropped. The wait ends early when the client closes. With a zero hold the
    // loop ends at once and Run closes the connection.
    const auto holdUntil = std::chrono::steady_clock::now() + reply.hold;
    while (!m_stop && std::chrono::steady_clock::now() < holdUntil) {
        if (WaitReadable(client, 20)) {
            if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;  // closed by the client
        }
    }
}

int UnusedPort() {
    // The port is bound and then released at once, so nothing listens on it afterwards and a
    // connect to it is refused.
    int port = 0;
    ::close(Listen(port));
    return port;
}

// Skips the request line and stops at the blank line. "GET / HTTP/1.1\r\nHost: a\r\nX:
// 1\r\n\r\nbody" gives {"Host: a", "X: 1"}. Text with no blank line yields every CRLF-ended line
// after the first, and text with no CRLF at all yields nothing.
std::vector<std::string> HeaderLines(const std::string& request) {
    std::vector<std::string> lines;
    const std::size_t headEnd = request.find("\r\n\r\n");
    std::size_t start = request.find("\r\n");
    if (start == std::string::npos) return lines;
    start += 2;
    const std::size_t stop = headEnd == std::string::npos ? request.size() : headEnd + 2;
    while (start < stop) {
        const std::size_t end = request.find("\r\n", start);
        if (end == std::string::npos || end > stop) break;
        lines.push_back(request.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string RequestLine(const std::string& request) {
    // When there is no CRLF, find returns npos and the whole text is returned.
    return request.substr(0, request.find("\r\n"));
}

std::string RequestBody(const std::string& request) {
    const std::size_t headEnd = request.find("\r\n\r\n");
    // Empty when the head never ended. Otherwise it is whatever came after the blank line, which
    // may be shorter than the Content-Length said.
    return headEnd == std::string::npos ? std::string() : request.substr(headEnd + 4);
}

}  // namespace pellora::test
