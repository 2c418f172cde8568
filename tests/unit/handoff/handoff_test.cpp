// A start without "/u" in an installation folder: the client hands over to the updater, which
// installs the signed newer client, records its version and starts it with "/u".
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/http_get.h"
#include "platform/profile.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "updater_run.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

/// Pids of the processes whose executable lies in folder.
std::vector<pid_t> ProcessesIn(const std::string& folder) {
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", ec);
        if (!ec && exe.parent_path() == fs::path(folder)) pids.push_back(std::stoi(name));
    }
    return pids;
}

/// The titles the programs traced so far.
std::vector<std::string> Titles(const std::string& trace) {
    std::vector<std::string> titles;
    for (const std::string& line : test::ReadLines(trace)) {
        Json::Value value;
        Json::Reader reader;
        if (reader.parse(line, value) && value.isMember("title")) {
            titles.push_back(value["title"].asString());
        }
    }
    return titles;
}

TEST(Handoff, ClientUpdatesThroughTheUpdaterAndRestartsWithSlashU) {
    const std::string keys = PELLORA_TEST_KEYS_DIR;
    ASSERT_TRUE(fs::exists(keys + "/update.key")) << "test key pair missing: run scripts/test";
    test::TempFolder root;
    const std::string install = root.File("install");
    fs::create_directories(install + "/msg");
    fs::create_directories(install + "/LOG");
    fs::create_directories(install + "/imgtemp");
    fs::create_directories(root.File("lock"));
    fs::copy_file(PELLORA_CLIENT_EXE, install + "/pellora");
    fs::copy_file(PELLORA_UPDATER_EXE, install + "/pelloraupdater");
    test::WriteAll(install + "/update.ini", "[PROGRAM]\r\nVERSION=1.0.5\r\nUPDATE=old\r\n");

    // The release is the same client, signed for 1.0.6 with the key the build trusts.
    const std::string release = root.File("pellora.exe");
    fs::copy_file(PELLORA_CLIENT_EXE, release);
    const std::string sign = std::string(PELLORA_SIGN_TOOL) + " --key " + keys +
                             "/update.key --version 1.0.6 " + release;
    ASSERT_EQ(std::system(sign.c_str()), 0);
    test::SimProcess sim;
    sim.control("update?version=1.0.6&exe_path=" + UrlEncode(release) +
                "&sig_path=" + UrlEncode(release + ".sig"));

    std::map<std::string, std::string> env = sim.environment();
    const std::string trace = root.File("trace.jsonl");
    env["PELLORA_UI_TRACE"] = trace;
    env["PELLORA_LOCK_DIR"] = root.File("lock");
    const test::UpdaterExit first =
        test::RunProgram(install + "/pellora", install, env, std::chrono::seconds(20));
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.exitCode, 0);

    // The client started with "/u" shows its main window.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (Titles(trace).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::vector<std::string> titles = Titles(trace);
    const std::vector<pid_t> running = ProcessesIn(install);
    for (pid_t pid : running) ::kill(pid, SIGKILL);

    ASSERT_FALSE(titles.empty()) << "the client never showed its window";
    EXPECT_NE(titles.front().find("퀼렛 ["), std::string::npos) << titles.front();
    EXPECT_EQ(running.size(), 1u) << "exactly the restarted client runs at the end";
    EXPECT_EQ(Profile(install + "/update.ini").GetString("PROGRAM", "VERSION", ""), "1.0.6");
    EXPECT_FALSE(fs::exists(install + "/pellora.tmp"));
    struct stat st {};
    ASSERT_EQ(::stat((install + "/pellora").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    // The update host saw the version request, then the download and its signature.
    std::vector<std::string> paths;
    for (const Json::Value& entry : sim.logEntries("update", "request")) {
        paths.push_back(entry["path"].asString());
    }
    ASSERT_GE(paths.size(), 3u);
    EXPECT_NE(paths.front().find("DezedorOzozAduzizuzerod.asp"), std::string::npos);
}

}  // namespace
}  // namespace pellora
