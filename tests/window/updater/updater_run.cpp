/*
 * Runs programs as child processes, each in a process group of its own, with a chosen working
 * folder, a merged environment and an optional file for standard error, and polls them until they
 * exit or a deadline kills the whole group. StartCommand adds each group to g_started and passes
 * it to WatchGroup. RunCommand and EndStartedGroups take it off again through ForgetIfEmpty and
 * ForgetGroup once it is gone or killed. The rest read line-by-line JSON trace files and scan
 * /proc.
 */
#include "updater_run.h"

#include <fcntl.h>
#include <json/json.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/group_reaper.h"

extern char** environ;

namespace pellora::test {
namespace {

/// The groups StartCommand started that may still have a process.
std::vector<pid_t> g_started;

/// Stops tracking the group once no process of it is left.
void ForgetIfEmpty(pid_t group) {
    const auto it = std::find(g_started.begin(), g_started.end(), group);
    // Signal 0 only probes the group. Only ESRCH proves no process is left, so any other result,
    // such as EPERM, keeps the group tracked.
    if (it == g_started.end() || ::kill(-group, 0) == 0 || errno != ESRCH) return;
    g_started.erase(it);
    ForgetGroup(group);
}

}  // namespace

UpdaterExit RunProgram(const std::string& program, const std::string& cwd,
                       const std::map<std::string, std::string>& env,
                       std::chrono::milliseconds timeout) {
    return RunCommand({program}, cwd, env, timeout);
}

pid_t StartCommand(const std::vector<std::string>& command, const std::string& cwd,
                   const std::map<std::string, std::string>& env, const std::string& errorFile) {
    // An empty command returns -1 before anything is built, as a failed open or fork also does.
    if (command.empty()) return -1;
    // Everything the child needs is made before the fork: after it only exec-safe calls.
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // A parent variable whose name env also sets is dropped, so each name appears once. With
        // PATH=/a inherited and env {PATH: /b}, the child sees only PATH=/b.
        if (env.count(entry.substr(0, entry.find('='))) == 0) envStore.push_back(entry);
    }
    for (const auto& [name, value] : env) envStore.push_back(name + "=" + value);
    std::vector<char*> envp;
    // envp and argv point into envStore and argStore, so neither store may change until execve.
    for (std::string& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = command;
    std::vector<char*> argv;
    for (std::string& arg : argStore) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string path = command.front();
    // O_CLOEXEC keeps the descriptor from reaching the program except as fd 2, because dup2 clears
    // the flag on the copy.
    const int errors = errorFile.empty() ? -1
                                         : ::open(errorFile.c_str(),
                                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (!errorFile.empty() && errors < 0) return -1;

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        // Exit codes 125, 126 and 127 tell apart a failed dup2, chdir or execve in the exitCode
        // that RunCommand reports.
        if (errors >= 0 && ::dup2(errors, 2) < 0) ::_exit(125);
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    // The parent closes its copy whether or not fork succeeded.
    if (errors >= 0) ::close(errors);
    if (pid < 0) return -1;
    // Set on both sides: whichever runs first, the group exists before anything is sent to it.
    ::setpgid(pid, pid);
    g_started.push_back(pid);
    WatchGroup(pid);
    return pid;
}

UpdaterExit RunCommand(const std::vector<std::string>& command, const std::string& cwd,
                       const std::map<std::string, std::string>& env,
                       std::chrono::milliseconds timeout, const std::string& errorFile) {
    UpdaterExit result;
    const pid_t pid = StartCommand(command, cwd, env, errorFile);
    // When the start fails, the result is returned without finished set.
    if (pid < 0) return result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    rusage usage{};
    for (;;) {
        // WNOHANG polling every 20 ms lets the deadline be checked. With a 90 s timeout that is at
        // most about 4500 polls, and wait4 also fills usage for peakKb.
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // SIGKILL went to the whole group, but waitpid reaps only the leader, so the group is
            // forgotten only once it is really empty.
            ForgetIfEmpty(pid);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ForgetIfEmpty(pid);
    result.finished = true;
    result.peakKb = usage.ru_maxrss;
    // exitCode is set only on a normal exit. A child ended by a signal keeps the initial value.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

void EndStartedGroups() {
    for (const pid_t group : g_started) {
        ::kill(-group, SIGKILL);
        ForgetGroup(group);
    }
    g_started.clear();
}

std::vector<pid_t> ProcessesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        // Only all-digit entries of /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
        // Processes whose exe link cannot be read are skipped. The parent path is compared as
        // text, so folder must be written as the link shows it, with no trailing slash.
        if (!linkError && exe.parent_path() == fs::path(folder)) pids.push_back(std::stoi(name));
    }
    return pids;
}

std::vector<std::string> TraceStrings(const std::string& trace, const std::string& member) {
    std::vector<std::string> values;
    for (const std::string& line : ReadLines(trace)) {
        Json::Value value;
        Json::Reader reader;
        // Lines that fail to parse, or lack a string member, are skipped silently.
        if (reader.parse(line, value) && value.isObject() && value[member].isString()) {
            values.push_back(value[member].asString());
        }
    }
    return values;
}

std::vector<std::string> TraceEvents(const std::string& trace, const std::string& name) {
    std::vector<std::string> details;
    for (const std::string& line : ReadLines(trace)) {
        Json::Value value;
        Json::Reader reader;
        if (reader.parse(line, value) && value.isObject() &&
            value.get("event", "").asString() == name) {
            // An event without a detail contributes "".
            details.push_back(value.get("detail", "").asString());
        }
    }
    return details;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    // A missing or unreadable file yields no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace pellora::test
