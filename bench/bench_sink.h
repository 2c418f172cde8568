#pragma once
// A loopback receiver that takes a send connection's bytes as fast as it can, and the plain
// writer of the stream's floor.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace pellora::bench {

/// Listens on 127.0.0.1 (an ephemeral port) and accepts one connection on its own thread.
/// With answerCheck it reads the 36-byte check request and answers an accepted 48-byte reply
/// first. It then reads until the peer closes, noting when the last byte arrived and, with
/// keepBytes, keeping the bytes.
class LoopbackSink {
  public:
    LoopbackSink(bool answerCheck, bool keepBytes);
    ~LoopbackSink();
    LoopbackSink(const LoopbackSink&) = delete;
    LoopbackSink& operator=(const LoopbackSink&) = delete;

    int Port() const { return m_port; }
    /// True once the peer closed (or the connection failed).
    bool Ended() const { return m_ended.load(); }
    /// Waits for the thread; afterwards the figures below are final.
    void Join();
    /// Bytes received after the check.
    std::size_t Received() const { return m_received; }
    /// The bytes received after the check (with keepBytes).
    const std::string& Bytes() const { return m_bytes; }
    /// When the last byte arrived.
    std::chrono::steady_clock::time_point LastByteAt() const { return m_lastByteAt; }

    /// The reply texts it sends: 1, 2 and 3.
    static constexpr const char* kText1 = "R1";
    static constexpr const char* kText2 = "2024-05-01 09:00:00";
    static constexpr const char* kText3 = "R3";

  private:
    void Run(bool answerCheck, bool keepBytes);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_ended{false};
    std::size_t m_received = 0;
    std::string m_bytes;
    std::chrono::steady_clock::time_point m_lastByteAt{};
    std::thread m_thread;
};

/// Writes data to 127.0.0.1:port over a non-blocking socket, waiting in poll whenever it would
/// block, then closes it; false when it fails.
bool PlainWrite(int port, const std::string& data);

}  // namespace pellora::bench
