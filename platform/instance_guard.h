#pragma once
// Per-user single-instance lock that dies with the process.

#include <string>

namespace pellora {

/// Holds the lock named name while it lives. The lock folder is PELLORA_LOCK_DIR when set, else
/// the user's runtime folder.
class InstanceGuard {
  public:
    explicit InstanceGuard(const std::string& name);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    /// True when this process holds the lock (no other instance runs).
    bool Acquired() const { return m_held; }

    /// Waits until the instance holding the lock ends, then holds it. False when the lock
    /// cannot be used at all.
    bool WaitAndAcquire();

  private:
    int m_fd = -1;
    bool m_held = false;
};

}  // namespace pellora
