#include "updater/client_replacer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace pellora::updater {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(ClientReplacerTest, TakesTheOldClientsMode) {
    for (const mode_t mode : {mode_t{0700}, mode_t{0750}, mode_t{0755}, mode_t{0711}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << std::oct << mode);
        TempFolder folder;
        WriteAll(folder.File("pellora"), "old");
        ASSERT_EQ(::chmod(folder.File("pellora").c_str(), mode), 0);
        WriteAll(folder.File("pellora.tmp"), "new");
        ASSERT_EQ(::chmod(folder.File("pellora.tmp").c_str(), 0600), 0);

        const ReplaceResult result =
            ReplaceClient(folder.File("pellora.tmp"), folder.File("pellora"));
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadAll(folder.File("pellora")), "new");
        EXPECT_EQ(ModeOf(folder.File("pellora")), mode);
        EXPECT_FALSE(std::filesystem::exists(folder.File("pellora.tmp")));
    }
}

TEST(ClientReplacerTest, MakesANewClientExecutableWhenThereWasNone) {
    TempFolder folder;
    WriteAll(folder.File("pellora.tmp"), "new");
    ASSERT_EQ(::chmod(folder.File("pellora.tmp").c_str(), 0600), 0);
    const ReplaceResult result = ReplaceClient(folder.File("pellora.tmp"), folder.File("pellora"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ModeOf(folder.File("pellora")), 0755u);
    EXPECT_EQ(ReadAll(folder.File("pellora")), "new");
}

TEST(ClientReplacerTest, AFailedRenameLeavesTheOldClientUntouched) {
    TempFolder folder;
    // The client path is taken by a folder holding a file: no rename can replace it.
    std::filesystem::create_directory(folder.File("pellora"));
    WriteAll(folder.File("pellora/keep"), "old");
    WriteAll(folder.File("pellora.tmp"), "new");
    const ReplaceResult result = ReplaceClient(folder.File("pellora.tmp"), folder.File("pellora"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadAll(folder.File("pellora/keep")), "old");
    EXPECT_TRUE(std::filesystem::exists(folder.File("pellora.tmp")));
}

TEST(ClientReplacerTest, AMissingDownloadFails) {
    TempFolder folder;
    WriteAll(folder.File("pellora"), "old");
    EXPECT_FALSE(ReplaceClient(folder.File("pellora.tmp"), folder.File("pellora")).ok);
    EXPECT_EQ(ReadAll(folder.File("pellora")), "old");
}

}  // namespace
}  // namespace pellora::updater
