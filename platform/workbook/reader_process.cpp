/*
 * Starts the reader child and talks to it. Start spawns the given program with the internal
 * argument: its standard input is one end of a socket pair, which carries the request, and its
 * standard output is a pipe, which carries the frames. Ask writes the request once and closes the
 * socket, which ends the child's read of it. Kill and Reap end the child and collect it. Alive,
 * Kill and Reap act only in the process that started the child, so a forked copy of this object
 * leaves it alone.
 */
#include "platform/workbook/reader_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/workbook/child_reader.h"
#include "platform/workbook/reader_child.h"

// The parent's environment, copied into the child's environment.
extern char** environ;

namespace pellora::workbook {

namespace {

// Bytes the pipe from the child holds.
constexpr std::size_t kPipeBytes = 1u << 20;

}  // namespace

ReaderProcess::ReaderProcess(ReaderProcess&& other) noexcept { *this = std::move(other); }

// This object's own child is killed and reaped before it takes the other's; the other is left with
// -1 everywhere, so its destructor does nothing.
ReaderProcess& ReaderProcess::operator=(ReaderProcess&& other) noexcept {
    if (this != &other) {
        if (m_pid > 0) {
            Kill();
            Reap();
        }
        Close();
        m_program = std::move(other.m_program);
        m_owner = other.m_owner;
        m_pid = std::exchange(other.m_pid, -1);
        m_in = std::exchange(other.m_in, -1);
        m_out = std::exchange(other.m_out, -1);
    }
    return *this;
}

ReaderProcess::~ReaderProcess() {
    if (m_pid > 0) {
        Kill();
        Reap();
    }
    Close();
}

void ReaderProcess::Close() {
    if (m_in >= 0) ::close(m_in);
    if (m_out >= 0) ::close(m_out);
    m_in = m_out = -1;
}

bool ReaderProcess::Start(const std::string& program, bool inAdvance) {
    // The request goes through a socket, so that a child gone before it is asked costs no
    // signal here; the frames come through a pipe.
    int request[2];
    int frames[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, request) != 0) return false;
    // CLOEXEC keeps these descriptors out of any other program this process starts; the dup2
    // actions give the child copies without the flag.
    if (::pipe2(frames, O_CLOEXEC) != 0) {
        ::close(request[0]);
        ::close(request[1]);
        return false;
    }
    // A large pipe lets the child write on while this side is not scheduled: with the default
    // 64 KiB, each piece waits for a round of wake-ups on a busy machine.
    ::fcntl(frames[0], F_SETPIPE_SZ, static_cast<int>(kPipeBytes));
    std::string self = program;
    std::string argument = kReaderChildArgument;
    char* argv[] = {self.data(), argument.data(), nullptr};
    // Only the in-advance value makes the child fault in its heap while it waits.
    const std::string marker =
        std::string(kReaderChildEnvironment) + "=" + (inAdvance ? kReaderChildInAdvance : "1");
    std::vector<char*> envp;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(const_cast<char*>(marker.c_str()));
    std::string tunables = std::string("GLIBC_TUNABLES=") + kChildTunables;
    // A GLIBC_TUNABLES value the parent already has is passed on unchanged, not replaced.
    if (std::getenv("GLIBC_TUNABLES") == nullptr) envp.push_back(tunables.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    pid_t pid = -1;
    if (::posix_spawn_file_actions_init(&actions) == 0) {
        // In the child, every descriptor above standard error is closed, so only the standard
        // three remain.
        if (::posix_spawn_file_actions_adddup2(&actions, request[1], STDIN_FILENO) != 0 ||
            ::posix_spawn_file_actions_adddup2(&actions, frames[1], STDOUT_FILENO) != 0 ||
            ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) != 0 ||
            ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
            pid = -1;
        }
        ::posix_spawn_file_actions_destroy(&actions);
    }
    ::close(request[1]);
    ::close(frames[1]);
    if (pid < 0) {
        ::close(request[0]);
        ::close(frames[0]);
        return false;
    }
    // A previous child is replaced only after the new one is spawned; a failed Start leaves it
    // running.
    if (m_pid > 0) {
        Kill();
        Reap();
    }
    Close();
    m_program = program;
    // Recorded so that a forked copy, whose process id differs, does not signal or wait for this
    // child.
    m_owner = ::getpid();
    m_pid = pid;
    m_in = request[0];
    m_out = frames[0];
    return true;
}

bool ReaderProcess::Alive() {
    if (m_pid <= 0 || m_owner != ::getpid()) return false;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    // 0 from WNOHANG means the child still runs; an exit or an error forgets it either way.
    if (done == 0) return true;
    m_pid = -1;
    Close();
    return false;
}

bool ReaderProcess::Ask(const std::string& task, const std::string& path, long maxCells,
                        unsigned long long memoryBytes, unsigned cpuMilliseconds) {
    if (m_in < 0) return false;
    std::string request;
    for (const std::string& field :
         {task, path, std::to_string(maxCells), std::to_string(memoryBytes),
          std::to_string(cpuMilliseconds)}) {
        request += field;
        request += '\0';
    }
    // The same limit the child checks; a longer request would make it exit with status 2.
    if (request.size() > kMaxReaderRequest) return false;
    std::string_view left = request;
    bool sent = true;
    while (!left.empty()) {
        // MSG_NOSIGNAL turns a child that has gone into an EPIPE error instead of a SIGPIPE.
        const ssize_t n = ::send(m_in, left.data(), left.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            sent = false;
            break;
        }
        left.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(m_in);
    m_in = -1;
    return sent;
}

void ReaderProcess::Kill() {
    if (m_pid > 0 && m_owner == ::getpid()) ::kill(m_pid, SIGKILL);
}

bool ReaderProcess::Reap() {
    if (m_pid <= 0 || m_owner != ::getpid()) {
        m_pid = -1;
        return false;
    }
    int status = 0;
    bool reaped = true;
    while (::waitpid(m_pid, &status, 0) < 0) {
        if (errno != EINTR) {
            reaped = false;
            break;
        }
    }
    m_pid = -1;
    // True only when the child exited by itself with status 0; a killed child gives false.
    return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pellora::workbook
