#pragma once
// The name of the updater's lock of one installation folder.

#include <string>

namespace pellora::updater {

/// The lock name of the installation folder folder: the same for every path that names that
/// folder, another for every other folder. The plain updater lock name when the folder cannot
/// be read.
std::string InstallLockName(const std::string& folder);

}  // namespace pellora::updater
