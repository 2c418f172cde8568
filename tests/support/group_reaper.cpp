#include "tests/support/group_reaper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace pellora::test {
namespace {

/// This end of the connection to the watcher; -1 before the first group.
int g_watcher = -1;

/// The watcher: reads +group (watch) and -group (forget) until the test program's end closes
/// the connection, then ends the groups still watched. Only system calls: it runs in a fork of a
/// program that may have threads.
[[noreturn]] void Watch(int in) {
    constexpr int kMostGroups = 4096;
    static pid_t groups[kMostGroups];
    int count = 0;
    for (;;) {
        pid_t message = 0;
        const ssize_t n = ::read(in, &message, sizeof message);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof message)) break;
        if (message > 0 && count < kMostGroups) {
            groups[count++] = message;
        } else if (message < 0) {
            for (int i = 0; i < count; ++i) {
                if (groups[i] == -message) groups[i] = groups[--count];
            }
        }
    }
    for (int i = 0; i < count; ++i) ::kill(-groups[i], SIGKILL);
    ::_exit(0);
}

/// Starts the watcher once, as a grandchild: not a descendant of the test program, so that a
/// runner that ends the test program's whole tree of processes leaves it to do its work.
bool WatcherRuns() {
    if (g_watcher >= 0) return true;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[1]);
        ::setsid();
        // Stray signals of the test program's terminal or group do not reach it.
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGTERM, SIG_IGN);
        ::signal(SIGHUP, SIG_IGN);
        if (::fork() == 0) Watch(fds[0]);
        ::_exit(0);
    }
    ::close(fds[0]);
    if (child < 0) {
        ::close(fds[1]);
        return false;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    g_watcher = fds[1];
    return true;
}

void Tell(pid_t message) {
    if (g_watcher < 0) return;
    // A watcher that is gone makes no signal here, only an error that changes nothing.
    while (::send(g_watcher, &message, sizeof message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

}  // namespace

void WatchGroup(pid_t group) {
    if (group > 0 && WatcherRuns()) Tell(group);
}

void ForgetGroup(pid_t group) {
    if (group > 0) Tell(-group);
}

}  // namespace pellora::test
