/*
 * Helpers over the working folder: its path from the current directory, cleanup of the image temp
 * folder and of leftover save files (each reporting how many files it removed), and the installed
 * version read from update.ini.
 */
#include "client/shell/work_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/own_folder.h"
#include "platform/profile.h"

namespace pellora {

namespace fs = std::filesystem;

std::string CurrentWorkDir() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // The error_code overload is used, so a failed read yields an empty string instead of
    // throwing.
    return ec ? std::string() : cwd.string();
}

std::string EnvPathOf(const std::string& workDir) { return workDir + "/Env.cfg"; }

int EmptyImageTemp(const std::string& workDir) {
    // Only a real folder is emptied: a link in imgtemp's place is left alone with its target.
    return OwnFolder(workDir, "imgtemp", false).RemoveFiles();
}

int RemoveSaveLeftovers(const std::string& workDir) {
    int removed = Profile(EnvPathOf(workDir)).RemoveLeftovers();
    removed += Profile(workDir + "/update.ini").RemoveLeftovers();
    const OwnFolder msg(workDir, "msg", false);
    return removed + Profile(msg, "KESTRIN.ini").RemoveLeftovers();
}

std::string ReadInstalledVersion(const std::string& workDir) {
    return Profile(workDir + "/update.ini").GetString("PROGRAM", "VERSION", "", 20);
}

}  // namespace pellora
