// A start without "/u", from a folder other than the installation folder (as a launcher starts
// it): the client hands over to the updater in its own folder, which installs the signed newer
// client there, records its version and starts it with "/u"; nothing lands where the user stood.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "client_session.h"
#include "platform/http_get.h"
#include "platform/profile.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "updater_run.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

/// The text of /proc/pid/cmdline with NULs as blanks.
std::string CommandLineOf(pid_t pid) {
    std::string text = test::ReadAll("/proc/" + std::to_string(pid) + "/cmdline");
    for (char& c : text) {
        if (c == '\0') c = ' ';
    }
    return text;
}

/// Device and inode of a file.
std::pair<dev_t, ino_t> FileId(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    return {st.st_dev, st.st_ino};
}

/// The programs are copied and started by the test; a client it leaves is ended as a user ends
/// it.
class Handoff : public test::ClientSession {
  protected:
    void SetUp() override {}
};

TEST_F(Handoff, StartedFromAnotherFolderTheClientUpdatesItsOwnFolder) {
    const std::string keys = PELLORA_TEST_KEYS_DIR;
    ASSERT_TRUE(fs::exists(keys + "/update.key")) << "test key pair missing: run scripts/test";
    test::TempFolder& root = root_;
    const std::string install = root.File("install");
    const std::string start = root.File("start");  // where the user stands, e.g. the home folder
    for (const char* sub : {"install/msg", "install/LOG", "install/imgtemp", "start"}) {
        fs::create_directories(root.File(sub));
    }
    fs::copy_file(PELLORA_CLIENT_EXE, install + "/pellora");
    fs::copy_file(PELLORA_UPDATER_EXE, install + "/pelloraupdater");
    test::WriteAll(install + "/update.ini", "[PROGRAM]\r\nVERSION=1.0.5\r\nUPDATE=old\r\n");
    // A picture left by an earlier run: the client empties its imgtemp folder at start.
    test::WriteAll(install + "/imgtemp/left.jpg", "old picture");

    // The release is the client with a few bytes appended (so it differs from the installed
    // one), signed for 1.0.6 with the key the build trusts.
    const std::string release = root.File("pellora.exe");
    test::WriteAll(release, test::ReadAll(PELLORA_CLIENT_EXE) + "\nrelease 1.0.6\n");
    const std::string sign = std::string(PELLORA_SIGN_TOOL) + " --key " + keys +
                             "/update.key --version 1.0.6 " + release;
    ASSERT_EQ(std::system(sign.c_str()), 0);
    PrepareRun(install);
    sim_->control("update?version=1.0.6&exe_path=" + UrlEncode(release) +
                  "&sig_path=" + UrlEncode(release + ".sig"));
    const std::string trace = root.File("trace.jsonl");
    const test::UpdaterExit first =
        test::RunProgram(install + "/pellora", start, env_, std::chrono::seconds(20));
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.exitCode, 0);

    // The client started with "/u" shows its main window, after the download, its check and the
    // replace.
    const bool shown = WaitFor(
        "the client's main window shown",
        [&] {
            const std::optional<test::TracedWindow> window = trace_->Window(test::kMainWindow);
            return window && window->shown && window->enabled && window->settled;
        },
        std::chrono::seconds(90));
    const std::vector<std::string> titles = test::TraceStrings(trace, "title");
    const std::vector<pid_t> running = test::ProcessesIn(install);
    std::vector<std::string> commandLines;
    std::vector<std::pair<dev_t, ino_t>> executables;
    std::vector<std::string> folders;
    for (pid_t pid : running) {
        const std::string proc = "/proc/" + std::to_string(pid);
        commandLines.push_back(CommandLineOf(pid));
        executables.push_back(FileId(proc + "/exe"));
        std::error_code ec;
        folders.push_back(fs::read_symlink(proc + "/cwd", ec).string());
    }

    ASSERT_TRUE(shown);
    ASSERT_FALSE(titles.empty());
    EXPECT_NE(titles.front().find("퀼렛 ["), std::string::npos) << titles.front();
    ASSERT_EQ(running.size(), 1u) << "exactly the restarted client runs at the end";
    // The one running is the new client, started with "/u", in the installation folder.
    EXPECT_EQ(executables[0], FileId(install + "/pellora"));
    EXPECT_EQ(test::ReadAll(install + "/pellora"), test::ReadAll(release));
    EXPECT_NE(commandLines[0].find(" /u"), std::string::npos) << commandLines[0];
    EXPECT_EQ(fs::path(folders[0]), fs::canonical(install));
    EXPECT_FALSE(fs::exists(install + "/imgtemp/left.jpg")) << "the client did not work there";
    EXPECT_EQ(Profile(install + "/update.ini").GetString("PROGRAM", "VERSION", ""), "1.0.6");
    EXPECT_FALSE(fs::exists(install + "/pellora.tmp"));
    struct stat st {};
    ASSERT_EQ(::stat((install + "/pellora").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    // Both programs opened the toolkit on its X11 backend.
    EXPECT_EQ(test::TraceEvents(trace, "display"), (std::vector<std::string>{"x11", "x11"}));
    // Nothing was written where the user stood.
    EXPECT_TRUE(fs::is_empty(start)) << "files appeared in the start folder";
    // The update host saw the version request, then the signature and the download.
    std::vector<std::string> paths;
    for (const Json::Value& entry : sim_->logEntries("update", "request")) {
        paths.push_back(entry["path"].asString());
    }
    ASSERT_GE(paths.size(), 3u);
    EXPECT_NE(paths.front().find("DezedorOzozAduzizuzerod.asp"), std::string::npos);

    // The new client ends as a user ends it and leaves the folder as it should (the instance
    // lock free for the next start); the update left no folder of its own, and still nothing
    // landed where the user stood.
    CloseAsAUser(false);
    EXPECT_FALSE(fs::exists(install + "/pellora.update"));
    EXPECT_TRUE(fs::is_empty(start)) << "files appeared in the start folder";
}

TEST_F(Handoff, TheClientHandsOverFromItsOwnFolderWithTheX11Backend) {
    closed_ = true;  // the stand-in updater starts no client
    test::TempFolder& root = root_;
    const std::string install = root.File("install");
    const std::string start = root.File("start");
    fs::create_directories(install);
    fs::create_directories(start);
    fs::create_directories(root.File("lock"));
    fs::copy_file(PELLORA_CLIENT_EXE, install + "/pellora");
    // A stand-in updater that records how it was started.
    fs::copy_file(PELLORA_STUB_CLIENT, install + "/pelloraupdater");
    ::unsetenv("GDK_BACKEND");
    const test::UpdaterExit exit =
        test::RunProgram(install + "/pellora", start, {{"PELLORA_LOCK_DIR", root.File("lock")}},
                         std::chrono::seconds(20));
    ASSERT_TRUE(exit.finished);
    EXPECT_EQ(exit.exitCode, 0);
    ASSERT_TRUE(test::WaitForFile(install + "/client-starts.txt", std::chrono::seconds(10)));
    const std::vector<std::string> lines = test::ReadLines(install + "/client-starts.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "args=\tcwd=" + fs::canonical(install).string() + "\tmarker=\tgdk_backend=x11");
    EXPECT_TRUE(fs::is_empty(start));
}

}  // namespace
}  // namespace pellora
