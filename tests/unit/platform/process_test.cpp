#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace pellora::process {
namespace {

using test::ReadAll;
using test::ScopedEnv;
using test::TempFolder;
using test::WriteAll;

constexpr const char* kStub = "pellora_stub_child";

/// Waits up to five seconds for the file; its bytes, or empty.
std::string WaitForFile(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(path)) return ReadAll(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

/// Restores the current folder on destruction.
class ScopedCwd {
  public:
    explicit ScopedCwd(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

TEST(Process, OwnFolderHoldsThisProgram) {
    const std::string folder = OwnFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + kStub));
}

TEST(Process, EnterOwnFolderMakesItTheCurrentFolder) {
    TempFolder dir;
    const ScopedCwd elsewhere(dir.path());
    ASSERT_TRUE(EnterOwnFolder());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(OwnFolder()));
    // A relative name now means the file beside the program.
    EXPECT_TRUE(std::filesystem::exists(kStub));
}

TEST(Process, StartsTheProgramOfTheOwnFolderNotADecoy) {
    TempFolder dir;
    // Decoys of the same name on PATH and in the current folder.
    const std::string decoy = "#!/bin/sh\necho decoy > \"$1\"\n";
    WriteAll(dir / kStub, decoy);
    ASSERT_EQ(chmod((dir / kStub).c_str(), 0755), 0);
    ScopedEnv path("PATH", dir.path() + ":/usr/bin:/bin");
    ScopedCwd cwd(dir.path());

    // An inherited descriptor that is not close-on-exec must not reach the child.
    const int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    const std::string out = dir / "out.txt";
    ASSERT_TRUE(StartFromOwnFolder(kStub, {out, "two words", "$(touch x); rm -rf /", "한글"}));
    EXPECT_EQ(WaitForFile(out), "real\nfds=0\ntwo words\n$(touch x); rm -rf /\n한글\n");
    close(leaked);
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST(Process, MissingOrRelativeProgramsDoNotStart) {
    TempFolder dir;
    EXPECT_FALSE(StartFromOwnFolder("pellora_no_such_program", {}));
    EXPECT_FALSE(StartFromOwnFolder("", {}));
    EXPECT_FALSE(Start(dir / "missing", {}));
    // A relative path is never looked up in the current folder.
    WriteAll(dir / "rel", "#!/bin/sh\ntouch \"$0.ran\"\n");
    ASSERT_EQ(chmod((dir / "rel").c_str(), 0755), 0);
    ScopedCwd cwd(dir.path());
    EXPECT_FALSE(Start("rel", {}));
    EXPECT_FALSE(Start("./rel", {}));
}

TEST(Process, StartedChildrenAreReaped) {
    TempFolder dir;
    const std::string out = dir / "out.txt";
    ASSERT_TRUE(StartFromOwnFolder(kStub, {out}));
    ASSERT_FALSE(WaitForFile(out).empty());
    // The child's process entry disappears once it has ended: no zombie stays behind.
    bool zombie = true;
    for (int i = 0; i < 500 && zombie; ++i) {
        zombie = false;
        for (const auto& e : std::filesystem::directory_iterator("/proc")) {
            const std::string stat = ReadAll(e.path().string() + "/stat");
            const auto close = stat.rfind(')');
            if (close == std::string::npos || close + 2 >= stat.size()) continue;
            if (stat.find(std::string("(") + std::string(kStub).substr(0, 15) + ")") ==
                std::string::npos) {
                continue;
            }
            const std::string rest = stat.substr(close + 2);
            const pid_t ppid = std::stoi(rest.substr(2));
            if (rest[0] == 'Z' && ppid == getpid()) zombie = true;
        }
        if (zombie) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(zombie);
}

}  // namespace
}  // namespace pellora::process
