#include "platform/workbook/child_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/trace.h"
#include "platform/workbook/child_frames.h"
#include "platform/workbook/reader_child.h"

extern char** environ;

namespace pellora::workbook {

namespace {

// Bytes the pipe from the child holds.
constexpr std::size_t kPipeBytes = 1u << 20;
// The most read from the pipe at a time (the pieces the child writes).
constexpr std::size_t kReadBytes = 256u << 10;

// Starts the child with its standard output on the pipe; its id, or -1. The child is spawned
// without a copy of this process (however large it is), and it keeps no descriptor but its
// standard ones.
pid_t StartChild(const std::string& program, const std::vector<std::string>& args, int out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string marker = std::string(kReaderChildEnvironment) + "=1";
    std::vector<char*> envp;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(const_cast<char*>(marker.c_str()));
    std::string tunables = std::string("GLIBC_TUNABLES=") + kChildTunables;
    if (std::getenv("GLIBC_TUNABLES") == nullptr) envp.push_back(tunables.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
    pid_t pid = -1;
    // The pipe first: it may itself be descriptor 0 in a process without a standard input.
    if (::posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO) == 0 &&
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
        ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0 &&
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the child's end; true when it ended normally with status 0.
bool Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

ChildLimits LimitsForFile(std::uintmax_t fileBytes) {
    constexpr std::uintmax_t kBytesPerMillisecond = 4 * 1024;
    ChildLimits limits;
    const std::uintmax_t cpu = 300 + fileBytes / kBytesPerMillisecond;
    limits.cpuMilliseconds = static_cast<unsigned>(std::min<std::uintmax_t>(cpu, 120'000));
    limits.wallMilliseconds = 2 * limits.cpuMilliseconds + 5'000;
    return limits;
}

std::string ReaderProgramPath() { return "/proc/self/exe"; }

OpenError ReadInChild(const std::string& program, const std::string& task, const std::string& path,
                      WorkbookModel& model, const ChildLimits& limits) {
    auto failed = [&model](const std::string& why) {
        const long maxCells = model.maxCells;
        model = WorkbookModel();
        model.maxCells = maxCells;
        trace::Write(trace::kImport, "workbook reader child: " + why);
        return OpenError::Corrupt;
    };
    if (std::getenv(kReaderChildEnvironment) != nullptr) {
        return failed("a reader child starts none of its own");
    }
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        return failed("no program " + program);
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return failed("no pipe");
    // A large pipe lets the child write on while this side is not scheduled: with the default
    // 64 KiB, each piece waits for a round of wake-ups on a busy machine.
    ::fcntl(fds[0], F_SETPIPE_SZ, static_cast<int>(kPipeBytes));
    const pid_t pid =
        StartChild(program,
                   {program, kReaderChildArgument, task, path, std::to_string(model.maxCells),
                    std::to_string(limits.memoryBytes), std::to_string(limits.cpuMilliseconds)},
                   fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return failed("cannot start " + program);
    }

    FrameReader reader(model);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
    const std::unique_ptr<char[]> chunk(new char[kReadBytes]);
    bool sound = true;
    std::string why;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            sound = false;
            why = "ran past its time and was ended";
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            sound = false;
            why = "its pipe failed";
            break;
        }
        if (ready == 0) continue;
        const ssize_t n = ::read(fds[0], chunk.get(), kReadBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            sound = false;
            why = "its pipe failed";
            break;
        }
        if (n == 0) break;  // the child closed its end
        if (!reader.Feed(std::string_view(chunk.get(), static_cast<std::size_t>(n)))) {
            sound = false;
            why = "wrote a malformed stream";
            break;
        }
    }
    ::close(fds[0]);
    if (!sound) ::kill(pid, SIGKILL);
    const bool exited = Reap(pid);
    if (!sound) return failed(why);
    if (!exited) return failed("crashed or went past a limit");
    if (!reader.Finished()) return failed("ended without its end record");
    if (reader.Outcome() != OpenError::None) {
        const OpenError outcome = reader.Outcome();
        failed("workbook refused: " + reader.Why());
        return outcome;
    }
    return OpenError::None;
}

}  // namespace pellora::workbook
