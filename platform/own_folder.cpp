/*
 * Holds a folder open as a descriptor, opened without following a link at its last name, and
 * performs every file operation relative to it with *at calls. The file-path constructor reuses
 * the parent/name constructor on the path's folder and duplicates that descriptor, because the
 * temporary object closes its own descriptor on return. RemoveFilesOf reads all names first and
 * unlinks them afterwards, so the directory stream is never read while entries disappear.
 */
#include "platform/own_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace pellora {

OwnFolder::OwnFolder(const std::string& parent, const std::string& name, bool create) {
    const int parentFd =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the parent cannot be opened, m_fd stays -1 and IsOpen reports false.
    if (parentFd < 0) return;
    // mkdirat never follows a link at the name: one there makes it fail with EEXIST, and the
    // open below then refuses it.
    if (create) ::mkdirat(parentFd, name.c_str(), 0777);
    // O_NOFOLLOW makes a link at the name fail, and O_DIRECTORY refuses a file.
    m_fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(parentFd);
}

OwnFolder::OwnFolder(const std::string& filePath) {
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    // For example, "log.txt" has an empty folder and stays closed, while "/a/b/f" opens name "b"
    // under parent "/a".
    if (folder.filename().empty()) return;
    const OwnFolder opened(folder.parent_path().string(), folder.filename().string(), false);
    if (opened.IsOpen()) m_fd = ::fcntl(opened.fd(), F_DUPFD_CLOEXEC, 0);
}

OwnFolder::~OwnFolder() {
    if (m_fd >= 0) ::close(m_fd);
}

int OwnFolder::RemoveFiles() const { return m_fd < 0 ? 0 : RemoveFilesOf(m_fd); }

int RemoveFilesOf(int dirFd) {
    // A duplicate is needed because closedir closes the descriptor handed to fdopendir, and dirFd
    // must stay open for unlinkat.
    const int walkFd = ::dup(dirFd);
    if (walkFd < 0) return 0;
    DIR* dir = ::fdopendir(walkFd);
    if (dir == nullptr) {
        ::close(walkFd);
        return 0;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : names) {
        // Without AT_REMOVEDIR a folder is refused, so sub-folders stay whatever they became.
        if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
    }
    return removed;
}

int OwnFolder::CreateFile(const std::string& name, int mode) const {
    if (m_fd < 0) return -1;
    // O_EXCL with O_CREAT fails if any entry, a link included, already stands at the name.
    return ::openat(m_fd, name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
}

int OwnFolder::OpenAppend(const std::string& name) const {
    if (m_fd < 0) return -1;
    const int fd = ::openat(
        m_fd, name.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    // O_NONBLOCK keeps the open from waiting on a pipe; fstat then refuses anything that is not a
    // regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool OwnFolder::Remove(const std::string& name) const {
    return m_fd >= 0 && ::unlinkat(m_fd, name.c_str(), 0) == 0;
}

bool OwnFolder::Rename(const std::string& from, const std::string& to) const {
    return m_fd >= 0 && ::renameat(m_fd, from.c_str(), m_fd, to.c_str()) == 0;
}

}  // namespace pellora
