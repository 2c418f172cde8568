#include "client_session.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "tests/support/wx/wait_report.h"
#include "tests/window/desktops/x_windows.h"
#include "tests/window/install/build_install.h"
#include "updater_run.h"
#include "x_input.h"

namespace pellora::test {

namespace fs = std::filesystem;

namespace {

/// The toolbar's 종료 (the exit command) and a box's 예, as the trace names them.
constexpr int kExitCommandId = 5006;
constexpr int kYesButtonId = 5103;

bool SameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string RectText(const ScreenRect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + "]";
}

}  // namespace

void ClientSession::SetUp() {
    const std::string prefix = root_.File("install");
    fs::create_directories(root_.File("install-record"));
    const UpdaterExit installed =
        InstallBuild(PELLORA_BUILD_DIR, prefix, root_.File("install-record"));
    ASSERT_TRUE(installed.finished && installed.exitCode == 0) << "cmake --install failed";
    PrepareRun(prefix);
    // The simulator offers the built version: the updater finds nothing to download.
    sim_->control(std::string("update?version=") + PELLORA_BUILT_VERSION);

    // Started as a desktop starts it: the updater, from another folder; it hands over to the
    // client and ends.
    const UpdaterExit updater = RunCommand({prefix_ + "/pelloraupdater"}, root_.File("home"), env_,
                                           std::chrono::seconds(30), clientErrors_);
    ASSERT_TRUE(updater.finished) << "the updater did not end";
    ASSERT_EQ(updater.exitCode, 0);
    ASSERT_TRUE(WaitForWindow(kMainWindow)) << "the client's main window";
}

void ClientSession::PrepareRun(const std::string& prefix) {
    prefix_ = prefix;
    sim_ = std::make_unique<SimProcess>();
    env_ = sim_->environment();
    const std::string trace = root_.File("trace.jsonl");
    trace_ = std::make_unique<UiTraceFile>(trace);
    env_["PELLORA_UI_TRACE"] = trace;
    env_["PELLORA_LOCK_DIR"] = root_.File("lock");
    fs::create_directories(root_.File("lock"));
    fs::create_directories(root_.File("home"));
}

void ClientSession::TearDown() {
    if (!HasFailure() && !closed_) CloseAsAUser(closeByExitCommand_);
    if (HasFailure()) {
        // The screen as the story left it, kept with the run's logs for a look (one file per
        // story and test program, so that runs side by side keep their own).
        // A parameterised story's name holds a "/": not a folder of the logs.
        std::string story = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(story.begin(), story.end(), '/', '_');
        const std::string shot = std::string(PELLORA_BUILD_DIR) + "/test-logs/e2e-failure-" +
                                 story + "-" + std::to_string(::getpid()) + ".png";
        RunCommand({"/usr/bin/import", "-window", "root", shot}, "/", {}, std::chrono::seconds(20));
    }
    // A story that failed can leave the client (or a reader child of it) running: only the
    // programs of this install folder are ended, as cleanup after the failure.
    // Every program the story started leads a group of its own, the client the updater
    // started among them: the groups go first, then whatever of the install folder is left.
    EndStartedGroups();
    if (!prefix_.empty()) {
        for (pid_t pid : ProcessesIn(prefix_)) ::kill(pid, SIGKILL);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ProcessesIn(prefix_).empty()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "the programs of " << prefix_ << " outlived SIGKILL";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (HasFailure() && trace_) {
        // What the client showed, without the layout lines.
        std::cerr << "the client's trace:\n";
        for (const std::string& line : ReadLines(root_.File("trace.jsonl"))) {
            if (line.rfind("{\"layout\"", 0) != 0) std::cerr << "  " << line << "\n";
        }
    }
    sim_.reset();
}

bool ClientSession::WaitFor(const std::string& what, const std::function<bool()>& done,
                            std::chrono::milliseconds bound) {
    // A story whose wait failed ends there: what comes after it would wait for what the failed
    // step was to bring about.
    if (waitFailed_) {
        std::cerr << "not waited for " << what << ": an earlier wait of the story failed\n";
        return false;
    }
    const WaitScope scope(what);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "gave up after " << bound.count() << " ms waiting for " << what;
            waitFailed_ = true;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<TracedWindow> ClientSession::WaitForWindow(const std::string& caption,
                                                         std::size_t from) {
    std::optional<TracedWindow> window;
    const bool shown = WaitFor("the window \"" + caption + "\"", [&] {
        window = trace_->Window(caption, from);
        return window && window->shown && window->enabled && window->settled;
    });
    if (!shown) return std::nullopt;
    return window;
}

bool ClientSession::WaitForWindowGone(const std::string& caption) {
    return WaitFor("the window \"" + caption + "\" to close", [&] {
        const std::optional<TracedWindow> window = trace_->Window(caption);
        return window && !window->shown;
    });
}

std::optional<TracedControl> ClientSession::ReadyControl(const std::string& caption, int id) {
    std::optional<TracedControl> control;
    const bool ready = WaitFor("control " + std::to_string(id) + " of \"" + caption + "\"", [&] {
        const std::optional<TracedWindow> window = trace_->Window(caption);
        if (!window || !window->shown || !window->enabled || !window->settled) return false;
        const TracedControl* found = window->Find(id);
        if (found == nullptr || !found->enabled) return false;
        control = *found;
        return true;
    });
    if (!ready) return std::nullopt;
    return control;
}

std::optional<TracedControl> ClientSession::ControlToClick(const std::string& caption, int id) {
    std::optional<TracedControl> control = ReadyControl(caption, id);
    if (!control || !ClicksWhereTheServerHasIt()) return control;
    const std::optional<WindowPlace> placed = WaitPlaced(caption);
    const TracedControl* found = placed ? placed->traced.Find(id) : nullptr;
    if (found == nullptr) return std::nullopt;
    return *found;
}

bool ClientSession::ClicksWhereTheServerHasIt() const { return false; }

bool ClientSession::Click(const std::string& caption, int id, int count) {
    const std::optional<TracedControl> control = ControlToClick(caption, id);
    return control && ClickIn(control->rect, count);
}

bool ClientSession::ClickInside(const std::string& caption, int id, int dx, int dy, int count) {
    const std::optional<TracedControl> control = ControlToClick(caption, id);
    return control && ClickAt(control->rect.x + dx, control->rect.y + dy, count);
}

bool ClientSession::TypeInto(const std::string& caption, int id, const std::string& text) {
    return Click(caption, id) && TypeAndWait(caption, id, text);
}

bool ClientSession::TypeAndWait(const std::string& caption, int id, const std::string& text) {
    if (!TypeText(text)) return false;
    return WaitFor("\"" + text + "\" in control " + std::to_string(id),
                   [&] { return ValueOf(caption, id) == text; });
}

bool ClientSession::AnswerMenu(const std::string& items, int downs, std::size_t from) {
    if (!WaitFor("the pop-up menu \"" + items + "\"", [&] {
            for (std::optional<std::size_t> line = trace_->EventLine("menu", from); line;
                 line = trace_->EventLine("menu", *line + 1)) {
                if (trace_->Lines()[*line]["detail"].asString() == items) return true;
            }
            return false;
        }))
        return false;
    for (int i = 0; i < downs; ++i) {
        if (!PressKey("Down")) return false;
    }
    return PressKey("Return");
}

bool ClientSession::ChooseItem(const std::string& caption, int id, int downs,
                               const std::string& expected) {
    const std::string what = "\"" + expected + "\" chosen in list " + std::to_string(id);
    const std::optional<TracedControl> control = ControlToClick(caption, id);
    if (!control) return false;
    if (!ValueOf(caption, id).empty()) {
        // The wheel over a list that has a choice moves it one item a notch, in order, with no
        // pop-up that could open after the keys meant for it; enough notches up reach the first
        // item whatever the choice was.
        constexpr int kNotchesToTheTop = 30;
        const int x = control->rect.x + control->rect.width / 2;
        const int y = control->rect.y + control->rect.height / 2;
        if (!WheelAt(x, y, false, kNotchesToTheTop)) return false;
        if (downs > 0 && !WheelAt(x, y, true, downs)) return false;
        return WaitFor(what, [&] { return ValueOf(caption, id) == expected; });
    }
    // The toolkit's list ignores the wheel until it has a choice: a click opens its pop-up and
    // focuses it; Escape closes the pop-up and the arrow keys then move the choice.
    if (!ClickIn(control->rect) || !PressKey("Escape") || !PressKey("Home")) return false;
    for (int i = 0; i < downs; ++i) {
        if (!PressKey("Down")) return false;
    }
    return WaitFor(what, [&] { return ValueOf(caption, id) == expected; });
}

std::string ClientSession::ValueOf(const std::string& caption, int id) {
    const std::optional<TracedWindow> window = trace_->Window(caption);
    if (!window) return {};
    const TracedControl* control = window->Find(id);
    return control && control->value ? *control->value : std::string();
}

std::string ClientSession::AnswerBox(const std::string& part, int buttonId, std::size_t from) {
    std::optional<std::size_t> line;
    if (!WaitFor("the box \"" + part + "\"", [&] {
            line = trace_->BoxLine(part, from);
            return line.has_value();
        }))
        return {};
    const Json::Value box = trace_->Lines()[*line];
    const std::string caption = box["caption"].asString();
    std::optional<TracedWindow> window = WaitForWindow(caption, *line);
    if (!window) return {};
    // A window manager may still move the box after its trace said it settled (a compositor
    // places it itself): the click goes where the server has it, once the trace says the same.
    const std::optional<WindowPlace> placed = WaitPlaced(caption, *line);
    if (!placed) return {};
    const TracedControl* button = placed->traced.Find(buttonId);
    if (button == nullptr) {
        ADD_FAILURE() << "the box \"" << part << "\" has no button " << buttonId;
        return {};
    }
    if (!ClickIn(button->rect)) {
        ADD_FAILURE() << "the click on button " << buttonId << " of the box \"" << part << "\"";
        return {};
    }
    const bool closed = WaitFor("the box \"" + part + "\" to close", [&] {
        const std::optional<TracedWindow> now = trace_->Window(caption, *line);
        return now && !now->shown;
    });
    if (!closed) {
        const std::optional<XPlace> now = FindXWindow(caption);
        ADD_FAILURE() << "the click at " << RectText(button->rect) << " went to the box at "
                      << RectText(placed->server.outer) << "; the server has it at "
                      << (now ? RectText(now->outer) : "none") << " now";
        return {};
    }
    return box["box"].asString();
}

bool ClientSession::PlacedByManager(const XPlace&) const { return true; }

std::optional<ClientSession::WindowPlace> ClientSession::WaitPlaced(const std::string& caption,
                                                                    std::size_t from) {
    std::optional<XPlace> place;
    std::optional<TracedWindow> window;
    auto looked = std::chrono::steady_clock::now();
    int side = 0;
    const bool agree = WaitFor("\"" + caption + "\" traced where the server has it", [&] {
        place = FindXWindow(caption);
        window = trace_->Window(caption, from);
        if (!place || !PlacedByManager(*place) || !window || !window->shown) return false;
        if (window->settled && SameRect(window->rect, place->outer)) return true;
        // A compositor that moves a frame may tell the client nothing (no configure event): its
        // trace keeps the place it saw last until an event makes it look again, as the pointer
        // that crosses the window does for a user.
        const auto now = std::chrono::steady_clock::now();
        if (now - looked >= std::chrono::seconds(1)) {
            looked = now;
            side = 1 - side;
            MovePointer(place->client.x + place->client.width / 2 + side,
                        place->client.y + place->client.height / 2);
        }
        return false;
    });
    if (!agree) {
        ADD_FAILURE() << "server " << (place ? RectText(place->outer) : "none")
                      << (place && !PlacedByManager(*place) ? " (not placed yet)" : "")
                      << ", trace " << (window ? RectText(window->rect) : "none");
        return std::nullopt;
    }
    return WindowPlace{*window, *place};
}

bool ClientSession::ChooseFile(const std::string& path) {
    // The chooser must be on the screen and hold the keyboard before the first key: a "/"
    // that goes elsewhere leaves the rest of the path to the chooser's search.
    if (!WaitFor("the open-file dialog on the screen", [] { return WindowViewable("열기"); }))
        return false;
    if (!FocusWindow("열기")) {
        ADD_FAILURE() << "the open-file dialog did not take the keyboard";
        return false;
    }
    // The toolkit's chooser opens its location field on the first "/"; every key goes in at
    // once, before the chooser's completion has read the folder.
    if (!TypeText(path)) return false;
    // Enter while the field's completion list is open only closes that list, as it does for a
    // user, who presses Enter again.
    for (int press = 0; press < 3; ++press) {
        if (!PressKey("Return")) return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!WindowViewable("열기")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ADD_FAILURE() << "the open-file dialog stayed after Enter";
    return false;
}

void ClientSession::LogIn() {
    loggedIn_ = true;
    const std::size_t before = trace_->Size();
    ASSERT_TRUE(Click(kMainWindow, 12783)) << "the toolbar's 로그인";
    ASSERT_TRUE(WaitForWindow("로그인", before));
    ASSERT_TRUE(TypeInto("로그인", 1001, "testuser"));
    ASSERT_TRUE(Click("로그인", 1002));
    ASSERT_TRUE(TypeText("testpass"));
    ASSERT_TRUE(Click("로그인", 5100));
    ASSERT_TRUE(WaitFor("the logged-in title", [&] {
        for (const std::string& title : trace_->Titles()) {
            if (title.find("아이디 : [testuser]") != std::string::npos) return true;
        }
        return false;
    }));
    // The notice opens after the login; its 닫기 closes it.
    ASSERT_TRUE(Click("공지사항", 1000)) << "the notice's 닫기";
    ASSERT_TRUE(WaitForWindowGone("공지사항"));
}

namespace {

/// Whether the process pid runs the program at path (a process that ended, a zombie among
/// them, runs none).
bool Runs(pid_t pid, const std::string& path) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    return !ec && exe == fs::path(path);
}

}  // namespace

void ClientSession::CloseAndWait(pid_t pid, bool byExitCommand,
                                 const std::function<bool()>& ended) {
    const std::size_t before = trace_->Size();
    if (byExitCommand) {
        ASSERT_TRUE(Click(kMainWindow, kExitCommandId)) << "the toolbar's 종료";
    } else {
        ASSERT_TRUE(RequestClose(kMainWindow)) << "the close request to the main window";
    }
    ASSERT_FALSE(AnswerBox("종료하시겠습니까?", kYesButtonId, before).empty());
    // A bound on the wait, not on the shutdown: well past what a loaded machine needs.
    ASSERT_TRUE(WaitFor("the client (pid " + std::to_string(pid) + ") to end", ended,
                        std::chrono::seconds(60)));
}

void ClientSession::CloseAsAUser(bool byExitCommand) {
    closed_ = true;
    const std::string client = prefix_ + "/pellora";
    std::vector<pid_t> clients;
    for (pid_t pid : ProcessesIn(prefix_)) {
        if (Runs(pid, client)) clients.push_back(pid);
    }
    ASSERT_EQ(clients.size(), 1u) << "one client runs";
    const pid_t first = clients[0];
    // A picture the run left in imgtemp (as a saved message's picture lands there).
    std::ofstream(prefix_ + "/imgtemp/left.jpg", std::ios::binary) << "picture";
    CloseAndWait(first, byExitCommand, [&] { return !Runs(first, client); });
    if (HasFatalFailure()) return;

    // What the run leaves in its folder.
    if (loggedIn_) {
        EXPECT_TRUE(fs::is_regular_file(prefix_ + "/Env.cfg")) << "the login settings";
    }
    EXPECT_FALSE(fs::exists(prefix_ + "/pellora.tmp"));
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(prefix_ + "/imgtemp")) {
        if (!entry.is_directory()) pictures.push_back(entry.path().filename());
    }
    EXPECT_EQ(pictures, std::vector<std::string>{}) << "imgtemp is emptied at the close";

    // The instance lock went with the process: a new start opens its main window.
    const std::size_t before = trace_->Size();
    const pid_t again = StartCommand({client, "/u"}, root_.File("home"), env_, clientErrors_);
    ASSERT_GT(again, 0);
    int status = -1;
    bool gone = false;
    const auto reaped = [&] {
        if (!gone) gone = ::waitpid(again, &status, WNOHANG) == again;
        return gone;
    };
    if (WaitForWindow(kMainWindow, before)) CloseAndWait(again, false, reaped);
    if (!reaped()) {
        // It never showed its window or did not take the close: ended as cleanup.
        ::kill(again, SIGKILL);
        ::waitpid(again, &status, 0);
        return;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

std::vector<std::string> ClientSession::SentRecords() const {
    std::vector<std::string> out;
    for (const Json::Value& entry : sim_->logEntries("send", "record")) {
        out.push_back(FromHex(entry["hex"].asString()));
    }
    return out;
}

std::vector<std::string> ClientSession::SentNumbers() const {
    std::vector<std::string> out;
    for (const std::string& bytes : SentRecords()) {
        const std::size_t first = bytes.find('\x04');
        const std::size_t second = bytes.find('\x04', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            out.push_back("?");
            continue;
        }
        out.push_back(bytes.substr(first + 1, second - first - 1));
    }
    return out;
}

}  // namespace pellora::test
