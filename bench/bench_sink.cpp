/*
 * Gives the stream benchmark a loopback receiver and the plain writer it is compared with.
 * LoopbackSink's constructor binds and listens, then starts Run on its own thread, which accepts
 * one connection, answers the 36-byte check request when asked to, and counts (and with keepBytes
 * keeps) every later byte. Call Join before reading Received, Bytes or LastByteAt, since the
 * thread writes them without a lock. PlainWrite connects to such a sink and pushes a whole buffer
 * through a non-blocking socket.
 */
#include "bench_sink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace pellora::bench {

namespace {

// Loops because recv may return fewer bytes than asked. Returns false as soon as the peer closes
// (0) or recv fails, so a short request is never taken as whole.
bool ReadExactly(int fd, char* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::recv(fd, data + got, size - got, 0);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends value as four bytes, most significant first; 40 gives 00 00 00 28.
void PutInt(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

// Copies text, then pads it with NUL bytes up to width or cuts it down to width; "R1" at width 4
// gives R, 1, 0, 0.
std::string Field(const char* text, std::size_t width) {
    std::string field(text);
    field.resize(width, '\0');
    return field;
}

}  // namespace

LoopbackSink::LoopbackSink(bool answerCheck, bool keepBytes) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays 0 from the zeroed address, so the system picks a free port, which getsockname
    // reads back below.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listen, 1);
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, after listen, so accept in Run always has a listening socket and m_port is
    // already set.
    m_thread = std::thread([this, answerCheck, keepBytes] { Run(answerCheck, keepBytes); });
}

LoopbackSink::~LoopbackSink() {
    // Join waits for Run to finish, so the listening socket is closed only once the thread is done
    // with it.
    if (m_listen >= 0) ::shutdown(m_listen, SHUT_RDWR);  // ends an accept still waiting
    Join();
    if (m_listen >= 0) ::close(m_listen);
}

void LoopbackSink::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void LoopbackSink::Run(bool answerCheck, bool keepBytes) {
    const int fd = ::accept(m_listen, nullptr, nullptr);
    if (fd < 0) {
        m_ended.store(true);
        return;
    }
    if (answerCheck) {
        char request[36];
        if (!ReadExactly(fd, request, sizeof request)) {
            ::close(fd);
            m_ended.store(true);
            return;
        }
        // Three 4-byte integers, then fields of 4, 24 and 8 bytes: 12 + 36 = 48 bytes.
        std::string reply;
        PutInt(reply, 4);
        PutInt(reply, 40);
        PutInt(reply, 0);
        reply += Field(kText1, 4) + Field(kText2, 24) + Field(kText3, 8);
        ::send(fd, reply.data(), reply.size(), 0);
    }
    // Reads up to 1 MiB per recv. LastByteAt keeps the clock's epoch when nothing arrives after
    // the check.
    std::vector<char> buffer(1 << 20);
    while (true) {
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (n <= 0) break;
        m_lastByteAt = std::chrono::steady_clock::now();
        m_received += static_cast<std::size_t>(n);
        if (keepBytes) m_bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Set on every path out of Run, so Ended turns true whether the peer closed or accept or the
    // check failed.
    m_ended.store(true);
}

bool PlainWrite(int port, const std::string& data) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // connect runs while the socket still blocks; only the writes below are non-blocking.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error that ends the loop, instead of a signal.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Waits at most 1 s for room in the send buffer, then tries the send again.
            pollfd wait{fd, POLLOUT, 0};
            ::poll(&wait, 1, 1000);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(fd);
    // True only when every byte went out; empty data gives true without any send.
    return sent == data.size();
}

}  // namespace pellora::bench
