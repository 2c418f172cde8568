/*
 * Opens a user-named path without blocking, keeps the descriptor only when it turns out to be a
 * plain file, and reads from it; the destructor closes it.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pellora {

RegularFile::RegularFile(const std::string& utf8Path) {
    // Non-blocking, so that a named pipe cannot stall the open.
    const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    struct stat st {};
    // fstat checks the very file opened, so a folder, device or pipe is closed and m_fd stays -1.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

RegularFile::~RegularFile() {
    if (m_fd >= 0) ::close(m_fd);
}

long RegularFile::Read(void* buffer, std::size_t size) {
    if (m_fd < 0) return -1;
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, size);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR) continue;
        return static_cast<long>(got);
    }
}

}  // namespace pellora
