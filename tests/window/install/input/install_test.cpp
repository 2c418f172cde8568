// The install a user makes: `cmake --install BUILD --prefix DIR` lays out a working folder, and
// its launcher's command, started from the home folder as a desktop starts it, goes through the
// updater to the client's main window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client_session.h"
#include "platform/cp949.h"
#include "platform/profile.h"
#include "platform/workbook/child_reader.h"
#include "platform/workbook/reader_image_bytes.h"
#include "platform/workbook/workbook_model.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "tests/window/install/build_install.h"
#include "updater_run.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

/// The value of key in the [Desktop Entry] group of a launcher file, with the string escapes
/// (\s \n \t \r \\) undone; nullopt when missing.
std::optional<std::string> LauncherValue(const std::string& file, const std::string& key) {
    bool inEntry = false;
    for (const std::string& line : test::ReadLines(file)) {
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || line.rfind(key + "=", 0) != 0) continue;
        const std::string raw = line.substr(key.size() + 1);
        std::string value;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\' || i + 1 == raw.size()) {
                value.push_back(raw[i]);
                continue;
            }
            const char next = raw[++i];
            const std::map<char, char> escapes = {
                {'s', ' '}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'\\', '\\'}};
            const auto it = escapes.find(next);
            if (it != escapes.end()) {
                value.push_back(it->second);
            } else {
                value.push_back('\\');
                value.push_back(next);
            }
        }
        return value;
    }
    return std::nullopt;
}

/// The argument vector of a launcher's Exec value: blanks separate arguments, double quotes
/// group them (inside, a backslash takes the next of " ` $ \ literally), "%%" is "%". Empty
/// when it holds a field code or an unterminated quote.
std::vector<std::string> LauncherCommand(const std::string& exec) {
    std::vector<std::string> args;
    std::string current;
    bool inArg = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                current.push_back(exec[++i]);
            } else {
                current.push_back(c);
            }
            continue;
        }
        if (c == ' ') {
            if (inArg) args.push_back(current);
            current.clear();
            inArg = false;
            continue;
        }
        inArg = true;
        if (c == '"') {
            quoted = true;
        } else if (c == '%') {
            if (i + 1 >= exec.size() || exec[i + 1] != '%') return {};
            current.push_back('%');
            ++i;
        } else {
            current.push_back(c);
        }
    }
    if (quoted) return {};
    if (inArg) args.push_back(current);
    return args;
}

TEST(LauncherCommand, FollowsTheLauncherQuotingRules) {
    EXPECT_EQ(LauncherCommand("\"/opt/my apps/pellora\""),
              (std::vector<std::string>{"/opt/my apps/pellora"}));
    EXPECT_EQ(LauncherCommand("\"/a/\\$x\\\"y\\`z\\\\w\" 100%%"),
              (std::vector<std::string>{"/a/$x\"y`z\\w", "100%"}));
    EXPECT_TRUE(LauncherCommand("/a/pellora %f").empty());
    EXPECT_TRUE(LauncherCommand("\"/a/pellora").empty());
}

/// The install and its start are the test's own; the client is ended as a user ends it.
class Install : public test::ClientSession {
  protected:
    void SetUp() override {}
};

TEST_F(Install, TheLauncherStartsTheClientThroughTheUpdaterToItsMainWindow) {
    // A folder name with a blank, a quote-worthy sign and Korean text tests the launcher's
    // quoting.
    const std::string prefix = root_.File("설치 폴더 $1");
    fs::create_directories(root_.File("install-record"));
    const test::UpdaterExit installed =
        test::InstallBuild(PELLORA_BUILD_DIR, prefix, root_.File("install-record"));
    ASSERT_TRUE(installed.finished);
    ASSERT_EQ(installed.exitCode, 0) << "cmake --install failed";

    // The layout: the two programs are the only programs (the launcher is a desktop entry).
    std::vector<std::string> programs;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        if (head ==
                "\x7f"
                "ELF" ||
            head.substr(0, 2) == "#!") {
            programs.push_back(fs::relative(entry.path(), prefix).string());
        }
    }
    std::sort(programs.begin(), programs.end());
    EXPECT_EQ(programs, (std::vector<std::string>{"pellora", "pelloraupdater"}));
    for (const char* program : {"pellora", "pelloraupdater"}) {
        struct stat st {};
        ASSERT_EQ(::stat((prefix + "/" + program).c_str(), &st), 0) << program;
        EXPECT_TRUE(S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR)) << program;
    }
    // The client carries its .xls reader (the same bytes this test program was built with)
    // instead of installing it, and is itself the reader where no program runs from memory.
    {
        const std::string client = test::ReadAll(prefix + "/pellora");
        EXPECT_NE(client.find(workbook::ReaderImageBytes()), std::string::npos);
    }
    {
        workbook::WorkbookModel model;
        ASSERT_EQ(workbook::ReadInChild(
                      prefix + "/pellora", "xls",
                      PELLORA_SOURCE_DIR "/tests/fixtures/workbooks/writers/xlwt.xls", model),
                  workbook::OpenError::None);
        ASSERT_EQ(model.sheets.size(), 3u);
        EXPECT_EQ(model.sheets[0].name, cp949::FromUtf8("명단"));
        EXPECT_FALSE(model.sheets[0].cells.empty());
    }
    for (const char* folder : {"msg", "LOG", "imgtemp", "res"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(prefix + "/" + folder)) << folder;
    }
    EXPECT_TRUE(fs::exists(prefix + "/res/icon.png"));
    EXPECT_EQ(test::ReadAll(prefix + "/update.ini"),
              std::string("[PROGRAM]\r\nVERSION=") + PELLORA_BUILT_VERSION + "\r\n");

    // The launcher.
    const std::string launcher = prefix + "/pellora.desktop";
    ASSERT_TRUE(fs::exists(launcher));
    EXPECT_EQ(LauncherValue(launcher, "Type"), "Application");
    EXPECT_EQ(LauncherValue(launcher, "Name"), "퀼렛");
    const std::optional<std::string> icon = LauncherValue(launcher, "Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(fs::path(*icon).parent_path(), fs::path(prefix));
    EXPECT_EQ(test::ReadAll(*icon), test::ReadAll(prefix + "/res/icon.png"));
    const std::optional<std::string> exec = LauncherValue(launcher, "Exec");
    ASSERT_TRUE(exec);
    const std::vector<std::string> command = LauncherCommand(*exec);
    // The client itself, without "/u": every start goes through the updater.
    ASSERT_EQ(command, (std::vector<std::string>{prefix + "/pellora"})) << *exec;

    // Started as a desktop starts it, from the home folder.
    PrepareRun(prefix);
    const std::string home = root_.File("home");
    sim_->control(std::string("update?version=") + PELLORA_BUILT_VERSION);
    const test::UpdaterExit started =
        test::RunCommand(command, home, env_, std::chrono::seconds(20));
    ASSERT_TRUE(started.finished);
    EXPECT_EQ(started.exitCode, 0);
    ASSERT_TRUE(WaitForWindow(test::kMainWindow)) << "the client's main window";

    const std::vector<std::string> windows =
        test::TraceStrings(root_.File("trace.jsonl"), "window");
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(windows.front(), ":::: Updater - [Pellora Updating...]  ");
    EXPECT_EQ(test::ProcessesIn(prefix).size(), 1u) << "exactly the client runs at the end";
    const std::string text = test::ReadAll(root_.File("trace.jsonl"));
    EXPECT_NE(text.find("\"current\""), std::string::npos) << text;
    EXPECT_EQ(Profile(prefix + "/update.ini").GetString("PROGRAM", "VERSION", ""),
              PELLORA_BUILT_VERSION);

    // A login stores its settings in the install folder whatever its name; the close leaves
    // them there, and the next start finds the instance lock free.
    LogIn();
    CloseAsAUser(false);
    EXPECT_TRUE(fs::is_empty(home)) << "files appeared in the home folder";
}

}  // namespace
}  // namespace pellora
