/*
 * Keeps the folder of the last file chosen in an open-file dialog, behind one mutex shared by all
 * three functions. Remember stores the chosen file's parent folder, StartFolder returns it or the
 * current directory, and Forget clears it.
 */
#include "platform/chosen_folder.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace pellora::chosen_folder {
namespace {

std::mutex g_mutex;
std::string g_folder;

}  // namespace

std::string StartFolder() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // An empty stored folder means nothing has been chosen yet; the current directory is read
        // after the lock is released.
        if (!g_folder.empty()) return g_folder;
    }
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    // A current directory that cannot be read gives an empty string.
    return ec ? std::string() : current.string();
}

void Remember(const std::string& chosenPath) {
    if (chosenPath.empty()) return;
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(chosenPath, ec);
    // A path that cannot be made absolute is used as given, so a bare name such as "a.txt" has an
    // empty parent and nothing is stored.
    if (ec) path = chosenPath;
    const std::string folder = path.parent_path().string();
    if (folder.empty()) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder = folder;
}

void Forget() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder.clear();
}

}  // namespace pellora::chosen_folder
