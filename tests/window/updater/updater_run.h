#pragma once
// Running the built programs as their own processes, from a chosen folder.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace pellora::test {

/// How one updater process ended.
struct UpdaterExit {
    bool finished = false;  ///< it ended by itself within the time allowed
    int exitCode = -1;      ///< its exit code when it ended normally
    long peakKb = 0;        ///< its largest resident size in KiB when it ended by itself
};

/// Starts program with no arguments in folder cwd, with the current environment plus env, and
/// waits up to timeout for it (killing it after that).
UpdaterExit RunProgram(const std::string& program, const std::string& cwd,
                       const std::map<std::string, std::string>& env,
                       std::chrono::milliseconds timeout);

/// Starts the argument vector command (its first entry the program's path) in folder cwd, with
/// the current environment plus env, and returns at once: the child's pid, -1 when it could not
/// be started. The caller waits for it. The child leads a process group of its own (the programs
/// it starts belong to it), ended by EndStartedGroups and when the test program ends without
/// ending it. With errorFile, the child's standard error (and that of
/// the programs it starts) is appended to that file instead of going where the caller's goes.
pid_t StartCommand(const std::vector<std::string>& command, const std::string& cwd,
                   const std::map<std::string, std::string>& env,
                   const std::string& errorFile = "");

/// As RunProgram, with the argument vector command (its first entry the program's path) and
/// StartCommand's errorFile.
UpdaterExit RunCommand(const std::vector<std::string>& command, const std::string& cwd,
                       const std::map<std::string, std::string>& env,
                       std::chrono::milliseconds timeout, const std::string& errorFile = "");

/// Ends (SIGKILL) every process group StartCommand started that still has a process, the
/// programs its child started included.
void EndStartedGroups();

/// Pids of the running processes whose executable lies directly in folder.
std::vector<pid_t> ProcessesIn(const std::string& folder);

/// The string values of member in the JSON lines of a UI trace file, in order.
std::vector<std::string> TraceStrings(const std::string& trace, const std::string& member);

/// The details of the trace's events named name ({"event": name, "detail": ...}), in order.
std::vector<std::string> TraceEvents(const std::string& trace, const std::string& name);

/// The lines of the file, empty when it does not exist.
std::vector<std::string> ReadLines(const std::string& path);

/// Waits up to timeout until the file at path exists.
bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout);

}  // namespace pellora::test
