#pragma once
// A full disk for the files this process writes: the kernel's file-size limit, lowered while
// the object lives, fails every write past it (EFBIG) as a disk with that much room would.

#include <sys/resource.h>

#include <csignal>

namespace pellora::test {

/// Caps the size of every file this process writes at bytes while it lives; a write past the
/// cap fails instead of raising the signal. Both are put back on destruction.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_made = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = m_old;
        cap.rlim_cur = bytes;
        m_made = m_made && ::setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    /// The cap is in force.
    bool Made() const { return m_made; }

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_made = false;
};

}  // namespace pellora::test
