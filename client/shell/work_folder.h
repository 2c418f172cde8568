#pragma once
// The client's working folder and the files the main frame handles in it at start and exit.

#include <string>

namespace pellora {

/// The current directory (empty when it cannot be read).
std::string CurrentWorkDir();

/// Full path of Env.cfg in the working folder.
std::string EnvPathOf(const std::string& workDir);

/// Deletes every file directly in workDir/imgtemp (links as links); sub-folders stay; a missing
/// folder is no error, and a link or a file in the folder's place is left alone with nothing
/// deleted. The number of files deleted.
int EmptyImageTemp(const std::string& workDir);

/// Removes what saves of earlier runs, killed while saving, left beside Env.cfg, update.ini and
/// msg/KESTRIN.ini. The number of files removed.
int RemoveSaveLeftovers(const std::string& workDir);

/// update.ini [PROGRAM] VERSION in the working folder, at most 19 characters; empty when the
/// file or key is missing.
std::string ReadInstalledVersion(const std::string& workDir);

}  // namespace pellora
