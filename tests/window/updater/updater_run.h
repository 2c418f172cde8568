#pragma once
// Running the built updater as its own process in a test installation folder.

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace pellora::test {

/// How one updater process ended.
struct UpdaterExit {
    bool finished = false;  ///< it ended by itself within the time allowed
    int exitCode = -1;      ///< its exit code when it ended normally
};

/// Starts program with no arguments in folder cwd, with the current environment plus env, and
/// waits up to timeout for it (killing it after that).
UpdaterExit RunProgram(const std::string& program, const std::string& cwd,
                       const std::map<std::string, std::string>& env,
                       std::chrono::milliseconds timeout);

/// The lines of the file, empty when it does not exist.
std::vector<std::string> ReadLines(const std::string& path);

/// Waits up to timeout until the file at path exists.
bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout);

}  // namespace pellora::test
