// The hang watch: a thread that times every test and reports the one that overruns its bound.
#include "tests/support/wx/hang_watch.h"

#include <execinfo.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/wx/wait_report.h"

namespace pellora::test {
namespace {

// Writes the whole text with raw write calls, retrying after partial writes and giving up on an
// error or zero. It needs no stream or lock the hung thread might hold.
void WriteErr(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Runs on the hung thread: prints where it is, then ends the program.
void OnStackRequest(int) {
    // This runs as the SIGUSR2 handler on the thread that pthread_kill targets. It prints at most
    // 64 frames and ends the program with status 3.
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    static const char header[] = "call stack of the hung test:\n";
    (void)!::write(STDERR_FILENO, header, sizeof header - 1);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    ::_exit(3);
}

std::chrono::seconds Bound() {
    const char* text = std::getenv("PELLORA_TEST_HANG_SECONDS");
    // strtol reads leading digits, so "20x" gives 20 s; an unset, zero, negative or unreadable
    // value gives the default of 150 s.
    const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 150);
}

class HangWatch : public ::testing::EmptyTestEventListener {
  public:
    // The thread that constructs the watch is the one later signalled as the test thread.
    HangWatch() : testThread_(::pthread_self()), bound_(Bound()) {
        // The handler is installed before the watcher starts, so SIGUSR2 never reaches its default
        // action, which ends the program without a stack.
        std::signal(SIGUSR2, OnStackRequest);
        watcher_ = std::thread([this] { Watch(); });
    }
    ~HangWatch() override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // stopping_ is set under the lock so that the watcher's wait predicates see it, and
            // the join below returns.
            stopping_ = true;
            changed_.notify_all();
        }
        watcher_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    void OnTestStart(const ::testing::TestInfo& info) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        name_ = std::string(info.test_suite_name()) + "." + info.name();
        started_ = std::chrono::steady_clock::now();
        running_ = true;
        changed_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        changed_.notify_all();
    }

  private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            // The watcher sleeps until a test runs. It then waits until that test's start plus the
            // bound, for example start plus 150 s.
            changed_.wait(lock, [&] { return running_ || stopping_; });
            if (stopping_) return;
            const auto started = started_;
            if (changed_.wait_until(lock, started + bound_, [&] {
                    // An ended test, a stop, or a new start that came before the watcher woke
                    // (started_ changed) ends the wait early. Only a timeout with the same test
                    // still running counts as a hang.
                    return stopping_ || !running_ || started_ != started;
                })) {
                if (stopping_) return;
                continue;
            }
            const std::string wait = CurrentWait();
            WriteErr("[  HUNG    ] " + name_ + " still runs after " +
                     std::to_string(bound_.count()) + " s; it waits for: " +
                     (wait.empty() ? std::string("no named condition") : wait) + "\n");
            ::pthread_kill(testThread_, SIGUSR2);
            // The lock is released so that listener calls from the test thread do not block while
            // its handler has five seconds to print the stack.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::seconds(5));
            ::_exit(3);  // the hung thread did not answer
        }
    }

    const pthread_t testThread_;
    const std::chrono::seconds bound_;
    // mutex_ guards name_, started_, running_ and stopping_, and changed_ is notified after each
    // change to them.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string name_;
    std::chrono::steady_clock::time_point started_{};
    bool running_ = false;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace

// googletest owns appended listeners and deletes them at its end, and that deletion stops and
// joins the watcher.
void WatchForHangs() { ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatch); }

}  // namespace pellora::test
