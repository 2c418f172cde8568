#include "updater/install_lock.h"

#include <sys/stat.h>

#include "updater/update_files.h"

namespace pellora::updater {

std::string InstallLockName(const std::string& folder) {
    // The folder's device and inode: two names of one folder share them, two folders never do.
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return kLockName;
    return std::string(kLockName) + "-" +
           std::to_string(static_cast<unsigned long long>(st.st_dev)) + "-" +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

}  // namespace pellora::updater
