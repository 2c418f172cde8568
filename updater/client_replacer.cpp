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

}  // namespace

ReplaceResult ReplaceClient(int file, int stageDir, const char* stagedName, int installDir,
                            const char* clientName) {
    ReplaceResult result;
    mode_t mode = 0755;
    struct stat old {};
    if (::fstatat(installDir, clientName, &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 0777;
    }
    if (::fchmod(file, mode) != 0) {
        result.error = Failure("chmod download");
        return result;
    }
    if (::fsync(file) != 0) {
        result.error = Failure("sync download");
        return result;
    }
    // The name must still be the file that was checked: one put there since is never installed.
    struct stat checked {};
    struct stat named {};
    if (::fstat(file, &checked) != 0) {
        result.error = Failure("stat download");
        return result;
    }
    if (::fstatat(stageDir, stagedName, &named, AT_SYMLINK_NOFOLLOW) != 0) {
        result.error = Failure("stat staged name");
        return result;
    }
    if (named.st_dev != checked.st_dev || named.st_ino != checked.st_ino) {
        result.error = "the staged name no longer holds the checked download";
        return result;
    }
    if (::renameat(stageDir, stagedName, installDir, clientName) != 0) {
        result.error = Failure("rename");
        return result;
    }
    // The new client is in place; a folder that cannot be synced does not undo that.
    if (::fsync(installDir) != 0) result.error = Failure("sync folder");
    result.ok = true;
    return result;
}

}  // namespace pellora::updater
