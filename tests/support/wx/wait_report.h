#pragma once
// What the running window test waits for, so that a test that hangs can say so.

#include <mutex>
#include <string>
#include <string_view>

namespace pellora::test {

namespace detail {

inline std::mutex& WaitMutex() {
    static std::mutex mutex;
    return mutex;
}

inline std::string& WaitText() {
    static std::string text;
    return text;
}

}  // namespace detail

/// The condition the running test waits for now; empty when it waits for none.
inline std::string CurrentWait() {
    const std::lock_guard<std::mutex> lock(detail::WaitMutex());
    return detail::WaitText();
}

/// Names the condition waited for while it lives; the one before comes back after it.
class WaitScope {
  public:
    /// Makes what the current wait.
    explicit WaitScope(std::string_view what) {
        const std::lock_guard<std::mutex> lock(detail::WaitMutex());
        before_ = detail::WaitText();
        detail::WaitText() = std::string(what);
    }
    ~WaitScope() {
        const std::lock_guard<std::mutex> lock(detail::WaitMutex());
        detail::WaitText() = before_;
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

  private:
    std::string before_;
};

}  // namespace pellora::test
