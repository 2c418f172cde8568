/*
 * Runs a workbook parse in a separate process and rebuilds its result in this one. If a child
 * started in advance by PrepareReaderChild waits in g_standby for the same program, ReadInChild
 * takes it; otherwise it starts a new one. ReadInChild then sends the request and feeds the
 * child's pipe into a FrameReader. It stops when the child closes its end, the wall deadline
 * passes or the stream goes bad. Every child that was started is reaped. g_standbyLock guards
 * every access to g_standby.
 */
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
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/trace.h"
#include "platform/workbook/child_frames.h"
#include "platform/workbook/reader_child.h"
#include "platform/workbook/reader_process.h"
#include "platform/workbook/sealed_reader.h"

extern char** environ;

namespace pellora::workbook {

namespace {

// The most read from the pipe at a time (the pieces the child writes).
constexpr std::size_t kReadBytes = 256u << 10;

// The child started in advance for the next read, if any.
std::mutex g_standbyLock;
ReaderProcess g_standby;

}  // namespace

// Example: a 40 MiB file gives 300 + 10,240 = 10,540 ms of processor time and 2 × 10,540 + 5,000 =
// 26,080 ms of wall time. Processor time stops growing at 120 s, reached near 468 MiB.
ChildLimits LimitsForFile(std::uintmax_t fileBytes) {
    constexpr std::uintmax_t kBytesPerMillisecond = 4 * 1024;
    ChildLimits limits;
    const std::uintmax_t cpu = 300 + fileBytes / kBytesPerMillisecond;
    limits.cpuMilliseconds = static_cast<unsigned>(std::min<std::uintmax_t>(cpu, 120'000));
    limits.wallMilliseconds = 2 * limits.cpuMilliseconds + 5'000;
    return limits;
}

std::string ReaderProgramPath() {
    std::string sealed = SealedReaderPath();
    return sealed.empty() ? std::string("/proc/self/exe") : sealed;
}

void PrepareReaderChild(const std::string& program) {
    // A reader child never prepares another child, matching ReadInChild's refusal.
    if (std::getenv(kReaderChildEnvironment) != nullptr || program.empty()) return;
    const std::lock_guard<std::mutex> lock(g_standbyLock);
    if (g_standby.Alive() && g_standby.Program() == program) return;
    g_standby.Start(program, true);
}

void EndReaderStandby() {
    // The reset happens under the lock, so ReadInChild cannot take the standby at the same moment.
    const std::lock_guard<std::mutex> lock(g_standbyLock);
    g_standby = ReaderProcess();
}

pid_t ReaderStandbyPid() {
    const std::lock_guard<std::mutex> lock(g_standbyLock);
    return g_standby.Alive() ? g_standby.Pid() : -1;
}

OpenError ReadInChild(const std::string& program, const std::string& task, const std::string& path,
                      WorkbookModel& model, const ChildLimits& limits) {
    // Resets the model but keeps maxCells, so the caller's limit survives a failed read. It then
    // logs why and returns Corrupt.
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
    // The child started in advance when there is one, else a new one.
    ReaderProcess child;
    {
        const std::lock_guard<std::mutex> lock(g_standbyLock);
        // The child is moved out under the lock, so one standby is never handed to two reads.
        if (g_standby.Alive() && g_standby.Program() == program) child = std::move(g_standby);
    }
    if (child.Pid() < 0 && !child.Start(program)) return failed("cannot start " + program);
    // The wall deadline is counted from when a child is ready, not from the call.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
    if (!child.Ask(task, path, model.maxCells, limits.memoryBytes, limits.cpuMilliseconds)) {
        child.Kill();
        child.Reap();
        return failed("did not take its request");
    }

    FrameReader reader(model);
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
        pollfd p{child.Output(), POLLIN, 0};
        // Poll waits at most a second, so the deadline is rechecked even while the child writes
        // nothing.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            sound = false;
            why = "its pipe failed";
            break;
        }
        if (ready == 0) continue;
        const ssize_t n = ::read(child.Output(), chunk.get(), kReadBytes);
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
    // The child is killed only on a failure found on this side, and reaped in every case, so none
    // is left unwaited.
    if (!sound) child.Kill();
    const bool exited = child.Reap();
    if (!sound) return failed(why);
    // A false result from Reap is reported as a crash or an exceeded limit.
    if (!exited) return failed("crashed or went past a limit");
    if (!reader.Finished()) return failed("ended without its end record");
    // The child's own refusal code is returned as it is, while the model is still emptied and the
    // reason logged.
    if (reader.Outcome() != OpenError::None) {
        const OpenError outcome = reader.Outcome();
        failed("workbook refused: " + reader.Why());
        return outcome;
    }
    return OpenError::None;
}

}  // namespace pellora::workbook
