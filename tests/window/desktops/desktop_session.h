#pragma once
// A desktop of its own for a test: a display server and the window manager or compositor
// users run, started for the test and ended with it.

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace pellora::test {

/// The desktops the windows are tried on.
enum class Desktop {
    Bare,     ///< an X server without window manager
    Openbox,  ///< a reparenting X11 window manager
    Weston,   ///< a Wayland compositor, the programs on its XWayland server
};

/// The desktop's name in test names and messages.
const char* DesktopName(Desktop desktop);

/// The programs a desktop needs that the machine lacks (empty when it has them all).
std::vector<std::string> MissingPrograms(Desktop desktop);

/// One running desktop. While it lives, DISPLAY (and for Weston WAYLAND_DISPLAY,
/// XDG_RUNTIME_DIR and XDG_SESSION_TYPE) name it in this process's environment, so that the
/// programs a test starts open their windows there; the previous values come back after it.
class DesktopSession {
  public:
    /// Starts desktop with its files in folder; Started() says whether it came up, Failure()
    /// why not.
    DesktopSession(Desktop desktop, const TempFolder& folder);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    /// The desktop is up and its display accepts programs.
    bool Started() const { return m_failure.empty(); }
    /// Why it did not come up.
    const std::string& Failure() const { return m_failure; }
    /// The display the programs' windows are on (":N").
    const std::string& Display() const { return m_display; }
    /// The display that takes the tests' pointer and keyboard input for them.
    const std::string& InputDisplay() const { return m_inputDisplay; }

  private:
    pid_t Start(const std::vector<std::string>& command, const std::string& log);
    bool StartServer(const TempFolder& folder, std::string& display);
    void Started(pid_t pid);
    void SetEnv(const char* name, const std::string& value);

    std::vector<pid_t> m_started;  // in the order started; ended in reverse
    std::vector<std::pair<std::string, std::string>> m_savedEnv;  // name, value ("\0" unset)
    std::string m_display;
    std::string m_inputDisplay;
    std::string m_failure;
};

}  // namespace pellora::test
