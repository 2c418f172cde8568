#include "platform/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pellora {
namespace {

/// True when dir is (or has just been made) a folder owned by this user that only it can use.
bool PrivateFolder(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        return false;
    }
    return (st.st_mode & 077) == 0 || ::chmod(dir.c_str(), 0700) == 0;
}

/// The folder of the lock files; empty when none can be used.
std::string LockFolder() {
    const char* dir = std::getenv("PELLORA_LOCK_DIR");
    if (dir != nullptr && *dir != '\0') {
        const std::string d = dir;
        if (::mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return {};
        return d;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') return runtime;
    const std::string d = "/tmp/pellora-" + std::to_string(::getuid());
    return PrivateFolder(d) ? d : std::string();
}

}  // namespace

// flock on an open file: the lock belongs to this open file description only, so a second
// guard of the same name fails even in this process, and the system drops it when the process
// ends however it ends. The descriptor is close-on-exec: started programs do not hold it.
InstanceGuard::InstanceGuard(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        return;
    }
    const std::string folder = LockFolder();
    if (folder.empty()) return;
    const std::string path = folder + "/" + name + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    m_fd = fd;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    m_held = rc == 0;
}

bool InstanceGuard::WaitAndAcquire() {
    if (m_held) return true;
    if (m_fd < 0) return false;
    int rc;
    while ((rc = ::flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    m_held = rc == 0;
    return m_held;
}

InstanceGuard::~InstanceGuard() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace pellora
