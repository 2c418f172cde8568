#include "client/shell/work_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/profile.h"

namespace pellora {

namespace fs = std::filesystem;

std::string CurrentWorkDir() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : cwd.string();
}

std::string EnvPathOf(const std::string& workDir) { return workDir + "/Env.cfg"; }

int EmptyImageTemp(const std::string& workDir) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(workDir) / "imgtemp", ec);
    if (ec) return 0;
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        // Symbolic links are removed as links; their targets and sub-folders stay.
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

std::string ReadInstalledVersion(const std::string& workDir) {
    return Profile(workDir + "/update.ini").GetString("PROGRAM", "VERSION", "", 20);
}

}  // namespace pellora
