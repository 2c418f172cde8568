#pragma once
// One run of the installed client as a user starts it: a fresh install in a temporary folder,
// the simulator, the updater started from another folder (it hands over to the client), and the
// steps a user takes on the client's windows, each waiting on what the UI trace or the
// simulator shows.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout_trace.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "tests/window/desktops/x_windows.h"

namespace pellora::test {

/// The caption part of the main window (its title changes with the login).
inline constexpr const char* kMainWindow = "퀼렛 [";

class ClientSession : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Waits up to bound until done holds; false (and a failure naming what) when it never did.
    bool WaitFor(const std::string& what, const std::function<bool()>& done,
                 std::chrono::milliseconds bound = std::chrono::seconds(20));
    /// Waits for the window (caption part) to be shown, enabled and settled, from line from on.
    std::optional<TracedWindow> WaitForWindow(const std::string& caption, std::size_t from = 0);
    /// Waits until the window is no longer shown.
    bool WaitForWindowGone(const std::string& caption);
    /// Waits until the control of the window is there and enabled (the window shown, enabled
    /// and settled); where it lies then.
    std::optional<TracedControl> ReadyControl(const std::string& caption, int id);
    /// Waits until the control of the window is there and enabled, and clicks its middle.
    bool Click(const std::string& caption, int id, int count = 1);
    /// As Click, but at (dx, dy) from the control's top-left corner.
    bool ClickInside(const std::string& caption, int id, int dx, int dy, int count = 1);
    /// Clicks a text control and types text; waits until it holds exactly that text.
    bool TypeInto(const std::string& caption, int id, const std::string& text);
    /// Types text where the keyboard focus is; waits until the control holds exactly that text.
    bool TypeAndWait(const std::string& caption, int id, const std::string& text);
    /// Waits for a pop-up menu opened from the trace line from on whose items are items (joined
    /// by "|"), and chooses its item by keys: downs times Down, then Return.
    bool AnswerMenu(const std::string& items, int downs, std::size_t from);
    /// Chooses the item downs places below the first of a list (with the wheel, or by keys
    /// after a click while the list has no choice); waits until it shows expected.
    bool ChooseItem(const std::string& caption, int id, int downs, const std::string& expected);
    /// The value a control of the window shows now ("" when it has none).
    std::string ValueOf(const std::string& caption, int id);
    /// A window as the trace has it and as the X server has it.
    struct WindowPlace {
        TracedWindow traced;
        XPlace server;
    };
    /// Waits until the server has the window (caption part, traced from line from on) where the
    /// window manager placed it, and the window's trace says the same: its controls' places are
    /// then where the pointer finds them. Nullopt, and a failure naming both places, when that
    /// never came.
    std::optional<WindowPlace> WaitPlaced(const std::string& caption, std::size_t from = 0);
    /// Whether the window manager has given the window the server has at place its place (true
    /// unless a compositor shows windows before it places them).
    virtual bool PlacedByManager(const XPlace& place) const;

    /// Whether clicks wait until the window lies where the trace has it on the server (a window
    /// manager may move a window after its trace settled); off where no manager runs.
    virtual bool ClicksWhereTheServerHasIt() const;

    /// Waits for a box whose text holds part (from the trace line from on) and presses its
    /// button (OK when id is 5100). The box's full text once it has closed; empty (and a
    /// failure) when it never showed or did not close.
    std::string AnswerBox(const std::string& part, int buttonId = 5100, std::size_t from = 0);
    /// Types a path into the open file dialog and confirms it.
    bool ChooseFile(const std::string& path);

    /// The simulator, the UI trace and the environment of a run whose programs lie in prefix,
    /// as SetUp makes them before it starts the updater: for a story that installs and starts
    /// the programs itself (its SetUp does nothing) and ends them with CloseAsAUser.
    void PrepareRun(const std::string& prefix);

    /// Logs in as the seeded user with the toolbar's 로그인 and closes the notice.
    void LogIn();

    /// Ends the client as a user does: a close request (the window manager's, as its close box
    /// sends; the toolbar's 종료 when byExitCommand), then 예 to "종료하시겠습니까?". Waits for
    /// the process to end (a failure when it has not within a minute), and checks what it leaves:
    /// Env.cfg, no pellora.tmp, no picture in imgtemp, and the instance lock free (a new start
    /// opens its main window, and ends in the same way). TearDown does this for a story that has
    /// not.
    void CloseAsAUser(bool byExitCommand);

    /// The numbers of the send records the simulator received, in order.
    std::vector<std::string> SentNumbers() const;
    /// The send records the simulator received, as bytes.
    std::vector<std::string> SentRecords() const;

    /// Where the standard error of the programs the story starts goes (set before SetUp; empty:
    /// where the test's own goes).
    std::string clientErrors_;
    /// Whether TearDown's close uses the toolbar's 종료 rather than the close request.
    bool closeByExitCommand_ = false;

    TempFolder root_;
    std::string prefix_;  ///< the install folder
    std::unique_ptr<SimProcess> sim_;
    std::unique_ptr<UiTraceFile> trace_;
    std::map<std::string, std::string> env_;  ///< the environment the programs run in
    bool closed_ = false;                     ///< CloseAsAUser has run
    bool loggedIn_ = false;                   ///< LogIn has run: the login settings are stored

  private:
    /// ReadyControl, and then, where clicks go where the server has the window, WaitPlaced.
    std::optional<TracedControl> ControlToClick(const std::string& caption, int id);

    bool waitFailed_ = false;  // a wait of the story gave up: later waits do not start

    /// Closes the main window of the client pid as a user does and waits until it has ended.
    void CloseAndWait(pid_t pid, bool byExitCommand, const std::function<bool()>& ended);
};

}  // namespace pellora::test
