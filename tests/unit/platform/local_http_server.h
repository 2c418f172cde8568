#pragma once
// A tiny HTTP server on loopback for the web-request tests: it records every raw request and
// answers each with bytes the test chooses (also malformed or cut-off answers).

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellora::test {

/// What the server writes back for one request.
struct CannedReply {
    std::string bytes;                        ///< raw response: status line, headers, body
    std::chrono::milliseconds hold{0};        ///< keep the connection open this long afterwards
    std::chrono::milliseconds pieceDelay{0};  ///< pause between pieces of 4096 bytes
};

/// Serves one connection at a time on 127.0.0.1 and an ephemeral port until destroyed.
class LocalHttpServer {
  public:
    using Responder = std::function<CannedReply(const std::string& request)>;

    explicit LocalHttpServer(Responder responder);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return m_port; }
    /// Every request received so far, head and body as raw bytes.
    std::vector<std::string> requests() const;

    /// A complete reply with the status, a Content-Length and the body.
    static CannedReply Reply(int status, const std::string& body);

  private:
    void Run();
    void Serve(int client);

    Responder m_responder;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

/// A loopback port on which nothing listens (bound once, then released).
int UnusedPort();

/// The header lines of a raw request (after the request line, before the blank line).
std::vector<std::string> HeaderLines(const std::string& request);

/// The request line of a raw request.
std::string RequestLine(const std::string& request);

/// The body of a raw request (after the blank line).
std::string RequestBody(const std::string& request);

}  // namespace pellora::test
