#pragma once
// The program's own folder, and starting the companion program from it.

#include <string>
#include <vector>

namespace pellora::process {

/// Folder holding the running executable (no trailing slash).
std::string OwnFolder();

/// Makes OwnFolder() the current directory, so that every file the program addresses relative
/// to the current directory lives beside its executable, whatever folder it was started from.
/// False (and the current directory unchanged) when it cannot.
bool EnterOwnFolder();

/// Starts OwnFolder()/program (the platform's executable suffix added where it has one) with the
/// arguments, without a shell, and does not wait for it. False when it cannot be started.
bool StartFromOwnFolder(const std::string& program, const std::vector<std::string>& args);

/// Starts the program at an explicit path with the arguments, without a shell, not waited for.
bool Start(const std::string& path, const std::vector<std::string>& args);

}  // namespace pellora::process
