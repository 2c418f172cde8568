#pragma once
// A loopback receiver that takes a send connection's bytes as fast as it can.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

namespace pellora::bench {

/// Listens on 127.0.0.1 (an ephemeral port) and accepts one connection on its own thread.
/// With answerCheck it reads the 36-byte check request and answers an accepted 48-byte reply
/// first. It then reads until expected bytes arrived (or the end) and notes the time.
class LoopbackSink {
  public:
    LoopbackSink(bool answerCheck, std::size_t expected);
    ~LoopbackSink();
    LoopbackSink(const LoopbackSink&) = delete;
    LoopbackSink& operator=(const LoopbackSink&) = delete;

    int Port() const { return m_port; }
    /// True once the expected bytes arrived.
    bool Done() const { return m_done.load(); }
    /// Bytes received after the check.
    std::size_t Received() const { return m_received.load(); }
    /// When the last expected byte arrived.
    std::chrono::steady_clock::time_point DoneAt() const { return m_doneAt; }
    /// Waits for the thread.
    void Join();

    /// The reply texts it sends: 1, 2 and 3.
    static constexpr const char* kText1 = "R1";
    static constexpr const char* kText2 = "2024-05-01 09:00:00";
    static constexpr const char* kText3 = "R3";

  private:
    void Run(bool answerCheck);

    int m_listen = -1;
    int m_port = 0;
    std::size_t m_expected;
    std::atomic<bool> m_done{false};
    std::atomic<std::size_t> m_received{0};
    std::chrono::steady_clock::time_point m_doneAt{};
    std::thread m_thread;
};

/// Writes data to 127.0.0.1:port over a plain blocking socket; false when it fails.
bool BlockingWrite(int port, const char* data, std::size_t size);

}  // namespace pellora::bench
