#include "platform/instance_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::ScopedEnv;
using test::TempFolder;

/// Exit code of a forked child that tries to take the guard: 0 acquired, 1 not.
int TryInChild(const std::string& name) {
    const pid_t pid = fork();
    if (pid == 0) {
        InstanceGuard guard(name);
        _exit(guard.Acquired() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstanceGuardTest : public ::testing::Test {
  protected:
    TempFolder dir_;
    ScopedEnv lockDir_{"PELLORA_LOCK_DIR", dir_.path()};
};

TEST_F(InstanceGuardTest, OnlyOneHolderInThisOrAnotherProcess) {
    {
        InstanceGuard first("Pellora2");
        ASSERT_TRUE(first.Acquired());
        EXPECT_TRUE(std::filesystem::exists(dir_ / "Pellora2.lock"));  // the folder is honoured
        InstanceGuard second("Pellora2");
        EXPECT_FALSE(second.Acquired());
        EXPECT_EQ(TryInChild("Pellora2"), 1);
        InstanceGuard other("PelloraUpdater");  // another name is another lock
        EXPECT_TRUE(other.Acquired());
    }
    // Released with its holder; a stale lock file does not block.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Pellora2.lock"));
    InstanceGuard again("Pellora2");
    EXPECT_TRUE(again.Acquired());
}

TEST_F(InstanceGuardTest, KilledHolderFreesTheLock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        InstanceGuard guard("Pellora2");
        const char c = guard.Acquired() ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    ASSERT_EQ(c, 'y');
    {
        InstanceGuard blocked("Pellora2");
        EXPECT_FALSE(blocked.Acquired());
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    InstanceGuard after("Pellora2");
    EXPECT_TRUE(after.Acquired());
}

TEST_F(InstanceGuardTest, StartedProgramsDoNotInheritTheLock) {
    InstanceGuard guard("Pellora2");
    ASSERT_TRUE(guard.Acquired());
    // A program started by the holder: once the holder is gone, the lock is free, even though
    // the started program still runs.
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sleep", "sleep", "5", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The exec'd child holds no descriptor of the lock: its fd table lacks the lock file.
    bool holds = true;
    for (int i = 0; i < 200 && holds; ++i) {
        holds = false;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
            std::error_code ec2;
            if (std::filesystem::read_symlink(e.path(), ec2).string().find("Pellora2.lock") !=
                std::string::npos) {
                holds = true;
            }
        }
        if (holds) usleep(10000);  // the fork holds it until the exec closes it
    }
    EXPECT_FALSE(holds);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(InstanceGuardFolder, DefaultsToTheRuntimeFolder) {
    TempFolder dir;
    ScopedEnv noLockDir("PELLORA_LOCK_DIR", std::nullopt);
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());
    InstanceGuard guard("Pellora2");
    EXPECT_TRUE(guard.Acquired());
    EXPECT_TRUE(std::filesystem::exists(dir / "Pellora2.lock"));
}

TEST(InstanceGuardFolder, BadNamesNeverAcquire) {
    TempFolder dir;
    ScopedEnv lockDir("PELLORA_LOCK_DIR", dir.path());
    EXPECT_FALSE(InstanceGuard("").Acquired());
    EXPECT_FALSE(InstanceGuard("../x").Acquired());
}

}  // namespace
}  // namespace pellora
