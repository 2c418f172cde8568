#include "updater/client_replacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pellora::updater {

namespace {

std::string Failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

ReplaceResult ReplaceClient(const std::string& tempPath, const std::string& clientPath) {
    ReplaceResult result;
    mode_t mode = 0755;
    struct stat old {};
    if (::stat(clientPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 0777;
    }
    const int fd = ::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = Failure("open download");
        return result;
    }
    if (::fchmod(fd, mode) != 0) {
        result.error = Failure("chmod download");
        ::close(fd);
        return result;
    }
    if (::fsync(fd) != 0) {
        result.error = Failure("sync download");
        ::close(fd);
        return result;
    }
    ::close(fd);
    if (::rename(tempPath.c_str(), clientPath.c_str()) != 0) {
        result.error = Failure("rename");
        return result;
    }
    // The new client is in place; a folder that cannot be synced does not undo that.
    const int dir = ::open(FolderOf(clientPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (::fsync(dir) != 0) result.error = Failure("sync folder");
        ::close(dir);
    }
    result.ok = true;
    return result;
}

}  // namespace pellora::updater
