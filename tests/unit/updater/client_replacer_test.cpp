#include "updater/client_replacer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "temp_folder.h"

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
        TempFolder folder;
        WriteAll(folder / "pellora", "old");
        ASSERT_EQ(::chmod((folder / "pellora").c_str(), mode), 0);
        WriteAll(folder / "pellora.tmp", "new");
        ASSERT_EQ(::chmod((folder / "pellora.tmp").c_str(), 0600), 0);

        const ReplaceResult result = ReplaceClient(folder / "pellora.tmp", folder / "pellora");
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadAll(folder / "pellora"), "new");
        EXPECT_EQ(ModeOf(folder / "pellora"), mode);
        EXPECT_FALSE(std::filesystem::exists(folder / "pellora.tmp"));
    }
}

TEST(ClientReplacerTest, MakesANewClientExecutableWhenThereWasNone) {
    TempFolder folder;
    WriteAll(folder / "pellora.tmp", "new");
    ASSERT_EQ(::chmod((folder / "pellora.tmp").c_str(), 0600), 0);
    const ReplaceResult result = ReplaceClient(folder / "pellora.tmp", folder / "pellora");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ModeOf(folder / "pellora"), 0755u);
    EXPECT_EQ(ReadAll(folder / "pellora"), "new");
}

TEST(ClientReplacerTest, AFailedRenameLeavesTheOldClientUntouched) {
    TempFolder folder;
    // The client path is taken by a folder holding a file: no rename can replace it.
    std::filesystem::create_directory(folder / "pellora");
    WriteAll(folder / "pellora/keep", "old");
    WriteAll(folder / "pellora.tmp", "new");
    const ReplaceResult result = ReplaceClient(folder / "pellora.tmp", folder / "pellora");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadAll(folder / "pellora/keep"), "old");
    EXPECT_TRUE(std::filesystem::exists(folder / "pellora.tmp"));
}

TEST(ClientReplacerTest, AMissingDownloadFails) {
    TempFolder folder;
    WriteAll(folder / "pellora", "old");
    EXPECT_FALSE(ReplaceClient(folder / "pellora.tmp", folder / "pellora").ok);
    EXPECT_EQ(ReadAll(folder / "pellora"), "old");
}

}  // namespace
}  // namespace pellora::updater
