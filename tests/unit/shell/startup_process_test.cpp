// The client executable's start: single instance, "/u", and the hand-off to the updater.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/instance_guard.h"
#include "tests/support/temp_folder.h"

// The parent's environment, which Run copies into each spawned client.
extern char** environ;

namespace pellora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// exitCode stays -1 when the client could not be started or had to be killed.
struct RunResult {
    int exitCode = -1;
    std::string errText;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls every 20 ms until the file exists and has content. At the deadline it reports only whether
// the file exists, so an empty record still counts.
bool WaitForFile(const fs::path& path, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(path) && !ReadFile(path).empty()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return fs::exists(path);
}

/// A shell script standing in for the updater: records its folder, arguments and directory.
void WriteRecordingStub(const fs::path& path, const fs::path& record) {
    // The record goes to a .tmp file and is then moved into place, so a poller never sees half a
    // record; $0 shows the path the stub was started by.
    std::ofstream(path) << "#!/bin/sh\n"
                        << "{ echo \"exe=$0\"; echo \"cwd=$(pwd)\"; echo \"argc=$#\"; "
                        << "for a in \"$@\"; do echo \"arg=$a\"; done; } > '" << record.string()
                        << ".tmp' && mv '" << record.string() << ".tmp' '" << record.string()
                        << "'\n";
    fs::permissions(path, fs::perms::owner_all);
}

/// An installation folder with a copy of the client, a recording updater beside it, and a
/// decoy updater in the current directory and on PATH.
class StartupTest : public ::testing::Test {
  protected:
    // The updater beside the client writes installRecord, while both decoys, in the current
    // directory and first on PATH, write decoyRecord. A start found by name rather than by the
    // client's folder therefore shows up there.
    void SetUp() override {
        fs::create_directories(install());
        fs::create_directories(cwd());
        fs::create_directories(pathDir());
        // The client is copied so that its own folder is install(), the place the updater must be
        // taken from.
        fs::copy_file(fs::path(PELLORA_BIN_DIR) / "pellora", client());
        WriteRecordingStub(install() / "pelloraupdater", installRecord());
        WriteRecordingStub(cwd() / "pelloraupdater", decoyRecord());
        WriteRecordingStub(pathDir() / "pelloraupdater", decoyRecord());
        env_["PELLORA_LOCK_DIR"] = dir_.File("lock");
        env_["PATH"] = pathDir().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    }

    fs::path install() const { return dir_.File("install"); }
    fs::path cwd() const { return dir_.File("cwd"); }
    fs::path pathDir() const { return dir_.File("bin"); }
    fs::path client() const { return install() / "pellora"; }
    fs::path installRecord() const { return dir_.File("updater-started"); }
    fs::path decoyRecord() const { return dir_.File("decoy-started"); }

    /// Runs the client with args in cwd() without a display; its exit code and stderr.
    RunResult Run(const std::vector<std::string>& args) {
        // The child gets this process's environment without DISPLAY and WAYLAND_DISPLAY, so it has
        // no display, with env_ laid over it.
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const auto eq = entry.find('=');
            if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        env.erase("DISPLAY");
        env.erase("WAYLAND_DISPLAY");
        for (const auto& [k, v] : env_) env[k] = v;
        // envp and argv point into envText and argText, which must outlive posix_spawn.
        std::vector<std::string> envText;
        for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (std::string& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argText = {client().string()};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argText) argv.push_back(a.data());
        argv.push_back(nullptr);

        const fs::path errFile = dir_.File("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stderr (descriptor 2) goes to a file that is truncated for each run.
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addchdir_np(&actions, cwd().c_str());
        pid_t pid = 0;
        RunResult result;
        // posix_spawn takes argv[0] as a path and does no PATH lookup.
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start the client: " << rc;
            return result;
        }
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + 90s;  // a bound for a loaded machine
        // Polls every 10 ms. Past 90 seconds the client is killed and reaped so no zombie stays,
        // and the run fails.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the client did not end";
                return result;
            }
            std::this_thread::sleep_for(10ms);
        }
        // A client ended by a signal reports 128 plus the signal number, as shells do.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.errText = ReadFile(errFile);
        return result;
    }

    test::TempFolder dir_;
    std::map<std::string, std::string> env_;
};

// None of these arguments contains lowercase /u, so each run must hand off: the updater beside the
// client starts with no arguments and the client exits 0. The record is removed first so each pass
// waits for its own start.
TEST_F(StartupTest, WithoutFlagStartsTheUpdaterBesideTheClientAndExitsZero) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"/U"}, {"-u"}, {"u/"}}) {
        fs::remove(installRecord());
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.errText;
        ASSERT_TRUE(WaitForFile(installRecord(), 5s)) << "updater not started";
        const std::string record = ReadFile(installRecord());
        EXPECT_NE(record.find("exe=" + (install() / "pelloraupdater").string() + "\n"),
                  std::string::npos)
            << record;
        EXPECT_NE(record.find("argc=0\n"), std::string::npos) << record;
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(decoyRecord())) << "an updater from PATH or the current directory ran";
}

// With no updater beside the client, nothing else is started in its place and the exit is still 0.
TEST_F(StartupTest, MissingUpdaterEndsSilentlyWithZero) {
    fs::remove(install() / "pelloraupdater");
    const RunResult run = Run({});
    EXPECT_EQ(run.exitCode, 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(decoyRecord()));
}

TEST_F(StartupTest, SecondInstanceExitsZeroAndStartsNothing) {
    // The variable is set only while the guard is made, so this process's guard and the client use
    // the same lock folder.
    setenv("PELLORA_LOCK_DIR", dir_.File("lock").c_str(), 1);
    const InstanceGuard first("Pellora2");
    unsetenv("PELLORA_LOCK_DIR");
    ASSERT_TRUE(first.Acquired());
    // Even /u cannot start a second instance; the client exits 0 and names the reason on stderr.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"/u"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 0);
        // No display here: the text goes to stderr.
        EXPECT_NE(run.errText.find("프로그램이 이미 실행중입니다."), std::string::npos)
            << run.errText;
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(installRecord()));
    EXPECT_FALSE(fs::exists(decoyRecord()));
}

// A forked child takes the lock, reports over the pipe whether it got it, and waits until killed.
// Reading that one byte makes sure the lock is held before the client runs.
TEST_F(StartupTest, LockOfAKilledInstanceDoesNotBlock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string lockDir = dir_.File("lock");
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        setenv("PELLORA_LOCK_DIR", lockDir.c_str(), 1);
        InstanceGuard guard("Pellora2");
        const char byte = guard.Acquired() ? '1' : '0';
        (void)!write(ready[1], &byte, 1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(byte, '1');
    // While it lives, it blocks.
    EXPECT_EQ(Run({}).exitCode, 0);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(installRecord()));
    // SIGKILL gives the child no chance to clean up, so its lock file remains. The next start must
    // still go through, so a lock file alone does not mean another instance runs.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_TRUE(fs::exists(fs::path(lockDir) / "Pellora2.lock"));  // the file stays behind
    const RunResult run = Run({});
    EXPECT_EQ(run.exitCode, 0) << run.errText;
    EXPECT_TRUE(WaitForFile(installRecord(), 5s)) << "a stale lock blocked the start";
}

}  // namespace
}  // namespace pellora
