/*
 * Checks ReplaceClient, which installs a staged download over the client using descriptors: the
 * open download, its stage folder and name, and the install folder and the client's name. Staged
 * builds a temporary folder holding "stage/pellora.tmp", writes the content through a descriptor
 * opened for it, and keeps the install, stage and file descriptors open until it is destroyed. The
 * tests cover several cases. The new client takes the mode of a plain old client, or 0755 when
 * there was none. A failed rename, chmod or sync leaves the old client and the download where they
 * were. Nothing is installed when the download's name no longer refers to the open file.
 */
#include "updater/client_replacer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace pellora::updater {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// Keeps the permission and special bits and masks the file-type bits. stat follows a link, so the
// mode read for a link is its target's.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

/// An installation folder with a private folder holding the open download "pellora.tmp".
class Staged {
  public:
    // O_EXCL makes the download a fresh file created 0600. The write must store all of content, or
    // the test records a failure.
    explicit Staged(const std::string& content) {
        std::filesystem::create_directory(folder.File("stage"));
        install = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        stage = ::open(folder.File("stage").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        file = ::open(folder.File("stage/pellora.tmp").c_str(),
                      O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_EQ(::write(file, content.data(), content.size()),
                  static_cast<ssize_t>(content.size()));
    }
    ~Staged() {
        // The three descriptors are owned here and closed together when the folder's test ends.
        for (int fd : {install, stage, file}) ::close(fd);
    }
    ReplaceResult Replace() {
        return ReplaceClient(file, stage, "pellora.tmp", install, "pellora");
    }

    TempFolder folder;
    int install = -1;
    int stage = -1;
    int file = -1;
};

TEST(ClientReplacerTest, TakesTheOldClientsMode) {
    // Each mode gets a fresh Staged folder so no file or mode carries over between passes.
    for (const mode_t mode : {mode_t{0700}, mode_t{0750}, mode_t{0755}, mode_t{0711}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << std::oct << mode);
        Staged staged("new");
        WriteAll(staged.folder.File("pellora"), "old");
        ASSERT_EQ(::chmod(staged.folder.File("pellora").c_str(), mode), 0);

        const ReplaceResult result = staged.Replace();
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadAll(staged.folder.File("pellora")), "new");
        EXPECT_EQ(ModeOf(staged.folder.File("pellora")), mode);
        // On success the download's name in the stage folder is gone, since the file was moved to
        // the client's name.
        EXPECT_FALSE(std::filesystem::exists(staged.folder.File("stage/pellora.tmp")));
    }
}

TEST(ClientReplacerTest, MakesANewClientExecutableWhenThereWasNone) {
    Staged staged("new");
    const ReplaceResult result = staged.Replace();
    ASSERT_TRUE(result.ok) << result.error;
    // With no old client the new one is made 0755.
    EXPECT_EQ(ModeOf(staged.folder.File("pellora")), 0755u);
    EXPECT_EQ(ReadAll(staged.folder.File("pellora")), "new");
}

TEST(ClientReplacerTest, AFailedRenameLeavesTheOldClientUntouched) {
    Staged staged("new");
    // The client path is taken by a folder holding a file: no rename can replace it.
    std::filesystem::create_directory(staged.folder.File("pellora"));
    WriteAll(staged.folder.File("pellora/keep"), "old");
    const ReplaceResult result = staged.Replace();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadAll(staged.folder.File("pellora/keep")), "old");
    // After the failure the download is still staged under its name.
    EXPECT_TRUE(std::filesystem::exists(staged.folder.File("stage/pellora.tmp")));
}

TEST(ClientReplacerTest, OnlyTheCheckedFileItselfIsEverInstalled) {
    // What can stand at the download's name by the time of the replacement, other than the
    // open file that was checked.
    enum class Swap { OtherFile, LinkToIt, Nothing };
    for (const Swap swap : {Swap::OtherFile, Swap::LinkToIt, Swap::Nothing}) {
        SCOPED_TRACE(static_cast<int>(swap));
        Staged staged("checked");
        WriteAll(staged.folder.File("pellora"), "old");
        const std::string name = staged.folder.File("stage/pellora.tmp");
        const std::string elsewhere = staged.folder.File("elsewhere");
        // Moves the checked file away while its descriptor stays open. Then the name holds another
        // file, a link to the moved file, or nothing. In every case the replacement fails and the
        // old plain client stays.
        ASSERT_EQ(::rename(name.c_str(), elsewhere.c_str()), 0);
        switch (swap) {
            case Swap::OtherFile:
                WriteAll(name, "swapped in");
                break;
            case Swap::LinkToIt:
                std::filesystem::create_symlink(elsewhere, name);
                break;
            case Swap::Nothing:
                break;
        }
        const ReplaceResult result = staged.Replace();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(ReadAll(staged.folder.File("pellora")), "old");
        EXPECT_FALSE(std::filesystem::is_symlink(staged.folder.File("pellora")));
    }
}

TEST(ClientReplacerTest, OnlyAPlainOldClientGivesItsMode) {
    // What stands at the client's name has a mode of its own (a link's is 0777), and the new
    // client takes none of it.
    enum class Old { LinkToAPrivateFile, Pipe };
    for (const Old old : {Old::LinkToAPrivateFile, Old::Pipe}) {
        SCOPED_TRACE(static_cast<int>(old));
        Staged staged("new");
        const std::string client = staged.folder.File("pellora");
        if (old == Old::LinkToAPrivateFile) {
            WriteAll(staged.folder.File("private"), "x");
            ASSERT_EQ(::chmod(staged.folder.File("private").c_str(), 0700), 0);
            // The client is a link to a 0700 file. stat would report 0700, yet the new client must
            // be a plain file with mode 0755.
            std::filesystem::create_symlink(staged.folder.File("private"), client);
        } else {
            // A FIFO at the client's name is replaced too, and gives no mode.
            ASSERT_EQ(::mkfifo(client.c_str(), 0600), 0);
        }
        const ReplaceResult result = staged.Replace();
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_FALSE(std::filesystem::is_symlink(client));
        EXPECT_EQ(ModeOf(client), 0755u);
        EXPECT_EQ(ReadAll(client), "new");
    }
}

TEST(ClientReplacerTest, AFailedChmodOrSyncOfTheDownloadLeavesTheOldClient) {
    // A descriptor that cannot take a mode (opened for its path only), and one that takes a
    // mode but cannot be synced (a pipe).
    enum class Fault { Chmod, Sync };
    for (const Fault fault : {Fault::Chmod, Fault::Sync}) {
        SCOPED_TRACE(static_cast<int>(fault));
        Staged staged("new");
        WriteAll(staged.folder.File("pellora"), "old");
        ASSERT_EQ(::chmod(staged.folder.File("pellora").c_str(), 0700), 0);
        int ends[2] = {-1, -1};
        int bad = -1;
        if (fault == Fault::Chmod) {
            // A descriptor opened with O_PATH is refused by fchmod on Linux, so the error text
            // must start with "chmod".
            bad = ::open(staged.folder.File("stage/pellora.tmp").c_str(), O_PATH | O_CLOEXEC);
        } else {
            ASSERT_EQ(::pipe(ends), 0);
            // The read end of a pipe takes a mode but fsync fails on it, so the error text must
            // start with "sync".
            bad = ends[0];
        }
        ASSERT_GE(bad, 0);
        const ReplaceResult result =
            ReplaceClient(bad, staged.stage, "pellora.tmp", staged.install, "pellora");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.rfind(fault == Fault::Chmod ? "chmod" : "sync", 0), 0u)
            << result.error;
        EXPECT_EQ(ReadAll(staged.folder.File("pellora")), "old");
        EXPECT_EQ(ModeOf(staged.folder.File("pellora")), 0700u);
        EXPECT_TRUE(std::filesystem::exists(staged.folder.File("stage/pellora.tmp")));
        ::close(bad);
        if (ends[1] >= 0) ::close(ends[1]);
    }
}

}  // namespace
}  // namespace pellora::updater
