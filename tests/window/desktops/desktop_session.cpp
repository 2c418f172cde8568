/*
 * Starts a private X desktop for a test: an Xvfb server, then optionally openbox on it, or weston,
 * whose XWayland server becomes the programs' display. Each child is forked into a process group
 * of its own and recorded in m_started. Readiness is polled with Await: Xvfb reports its display
 * number through a pipe, openbox sets the window-manager check property on the root window, and
 * weston writes a line to its log. SetEnv saves each old value before switching it; the destructor
 * ends the groups in reverse start order and then restores the environment in reverse. A failure
 * stops the constructor early and leaves its reason in m_failure.
 */
#include "desktop_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/group_reaper.h"

namespace pellora::test {
namespace {

namespace fs = std::filesystem;

// Looks for an executable file named program in each PATH folder, skipping empty entries; when
// PATH is unset it searches /usr/bin and /bin.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

/// Waits up to about 20 seconds until done holds.
template <typename Done>
bool Await(Done done) {
    // Done is tested before the deadline, so a condition that already holds returns at once;
    // otherwise it is polled every 50 ms, about 400 times.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

/// Whether a program can connect to the display.
bool Accepts(const std::string& display) {
    // xcb_connect returns a connection object even when it fails, so its error state is read and
    // it is disconnected either way.
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
}

/// Whether a window manager has announced itself on the display's root window.
bool ManagerRuns(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    bool found = false;
    if (xcb_connection_has_error(c) == 0) {
        const char* name = "_NET_SUPPORTING_WM_CHECK";
        // only_if_exists is 1, so the atom comes back as none, without being created, when no
        // client on the display has made it yet.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            // Asks for one 32-bit item of type WINDOW from the root; a 4-byte value means a window
            // id is stored under the name.
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            found = reply != nullptr && xcb_get_property_value_length(reply) == 4;
            // The xcb replies are heap blocks the caller owns, released with free.
            std::free(reply);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return found;
}

}  // namespace

// Bare breaks out of the switch, so it and any value outside the enumerators get the name bare.
const char* DesktopName(Desktop desktop) {
    switch (desktop) {
        case Desktop::Openbox:
            return "openbox";
        case Desktop::Weston:
            return "weston";
        case Desktop::Bare:
            break;
    }
    return "bare";
}

std::vector<std::string> MissingPrograms(Desktop desktop) {
    // Xvfb and xdotool are needed by every desktop; openbox and weston add their own programs.
    std::vector<std::string> needed{"Xvfb", "xdotool"};
    if (desktop == Desktop::Openbox) needed.push_back("openbox");
    if (desktop == Desktop::Weston) {
        needed.push_back("weston");
        needed.push_back("Xwayland");
    }
    std::vector<std::string> missing;
    for (const std::string& program : needed) {
        if (!OnPath(program)) missing.push_back(program);
    }
    return missing;
}

DesktopSession::DesktopSession(Desktop desktop, const TempFolder& folder) {
    std::string outer;
    // When the server does not start, nothing else is started; StartServer has already set
    // m_failure.
    if (!StartServer(folder, outer)) return;
    m_display = outer;
    m_inputDisplay = outer;
    // DISPLAY names Xvfb first, so openbox, and weston's x11 backend, both connect to it.
    SetEnv("DISPLAY", outer);
    if (desktop == Desktop::Openbox) {
        const pid_t manager = Start({"openbox", "--sm-disable"}, folder.File("openbox.log"));
        // The manager is at work once it has announced itself on the root window.
        const bool up = manager > 0 && Await([&] { return ManagerRuns(outer); });
        if (!up) m_failure = "openbox did not start: " + ReadFile(folder.File("openbox.log"));
        return;
    }
    if (desktop == Desktop::Weston) {
        // The runtime folder is made owner-only, as XDG_RUNTIME_DIR has to be.
        const std::string runtime = folder.File("runtime");
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        SetEnv("XDG_RUNTIME_DIR", runtime);
        const std::string log = folder.File("weston.log");
        const std::string socket = "wayland-pellora";
        const pid_t compositor = Start({"weston", "--backend=x11-backend.so", "--xwayland",
                                        "--use-pixman", "--socket=" + socket, "--width=1280",
                                        "--height=1000", "--idle-time=0", "--log=" + log},
                                       folder.File("weston.out"));
        // Its XWayland server takes the next free display and says which.
        std::smatch found;
        std::string text;
        // The capture keeps the display with its colon, such as ":1".
        const std::regex listening("xserver listening on display (:[0-9]+)");
        // The log is read again on each poll until the line appears in it.
        const bool up = compositor > 0 && Await([&] {
                            text = ReadFile(log);
                            return std::regex_search(text, found, listening);
                        });
        if (!up) {
            m_failure =
                "weston did not start: " + ReadFile(log) + ReadFile(folder.File("weston.out"));
            return;
        }
        m_display = found[1].str();
        // Input reaches the programs' windows through the XWayland server itself, at the
        // places it has them.
        m_inputDisplay = m_display;
        SetEnv("DISPLAY", m_display);
        SetEnv("WAYLAND_DISPLAY", socket);
        SetEnv("XDG_SESSION_TYPE", "wayland");
        // The display may be announced before it accepts clients, so connecting is retried until
        // it succeeds.
        if (!Await([&] { return Accepts(m_display); })) m_failure = "XWayland refused programs";
    }
}

DesktopSession::~DesktopSession() {
    // Each program leads a group of its own: what it started itself (the compositor's X server
    // and helpers) ends with it.
    for (auto it = m_started.rbegin(); it != m_started.rend(); ++it) {
        ::kill(-*it, SIGTERM);
        int status = 0;
        // The leader is reaped without blocking for up to about 20 seconds; if it has not ended,
        // the group gets SIGKILL and the wait blocks. A further SIGKILL then ends any group member
        // that outlived the leader.
        const bool ended = Await([&] { return ::waitpid(*it, &status, WNOHANG) == *it; });
        if (!ended) {
            ::kill(-*it, SIGKILL);
            ::waitpid(*it, &status, 0);
        }
        ::kill(-*it, SIGKILL);
        ForgetGroup(*it);
    }
    for (auto it = m_savedEnv.rbegin(); it != m_savedEnv.rend(); ++it) {
        // A single NUL cannot be a real environment value, because those strings end at NUL, so it
        // marks a name that was unset. Restoring in reverse gives a name set twice its first saved
        // value.
        if (it->second == std::string(1, '\0')) {
            ::unsetenv(it->first.c_str());
        } else {
            ::setenv(it->first.c_str(), it->second.c_str(), 1);
        }
    }
}

void DesktopSession::SetEnv(const char* name, const std::string& value) {
    const char* before = std::getenv(name);
    // The old value is saved before it is overwritten; an unset name is saved as the single-NUL
    // marker.
    m_savedEnv.emplace_back(name, before ? std::string(before) : std::string(1, '\0'));
    ::setenv(name, value.c_str(), 1);
}

pid_t DesktopSession::Start(const std::vector<std::string>& command, const std::string& log) {
    const pid_t pid = ::fork();
    // The child makes itself a group leader, and if exec fails it leaves through _exit(127), which
    // skips the parent's exit handlers and destructors.
    if (pid == 0) {
        ::setpgid(0, 0);
        // The log takes both stdout and stderr; if it cannot be opened, the child keeps the
        // parent's streams.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        std::vector<char*> argv;
        // The argument list points into command's strings and ends with the null pointer execvp
        // requires.
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // A failed fork returns -1 and records nothing to end later.
    if (pid > 0) Started(pid);
    return pid;
}

void DesktopSession::Started(pid_t pid) {
    // Set on both sides: whichever runs first, the group exists before it is watched.
    ::setpgid(pid, pid);
    // The order of m_started is the order the destructor walks in reverse.
    m_started.push_back(pid);
    WatchGroup(pid);
}

bool DesktopSession::StartServer(const TempFolder& folder, std::string& display) {
    // The server picks a free display and writes its number to the pipe.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        m_failure = "no pipe";
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::close(pipeFds[0]);
        const int out = ::open(folder.File("xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // The write end survives fork and exec, because pipe() does not set close-on-exec, so Xvfb
        // can write to it by number.
        const std::string fd = std::to_string(pipeFds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                 "-noreset", "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        m_failure = "no Xvfb";
        return false;
    }
    Started(pid);
    // The parent's write end is already closed, so if Xvfb exits without writing, the read ends at
    // end of file instead of blocking.
    std::string number;
    char c = 0;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeFds[0]);
    // An empty number means Xvfb closed the pipe without naming a display; its log says why.
    if (number.empty()) {
        m_failure = "Xvfb did not start: " + ReadFile(folder.File("xvfb.log"));
        return false;
    }
    // A reply of "1" becomes the display name ":1".
    display = ":" + number;
    return true;
}

}  // namespace pellora::test
