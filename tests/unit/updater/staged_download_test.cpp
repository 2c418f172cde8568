/*
 * Checks that StagedDownload gives each run a fresh, private stage folder in the install folder,
 * whatever an earlier run or another user left at its names, and that cleanup never follows links.
 * A run calls MakeFolder, then CreateFile, writes through File(), and may call Install to move the
 * file into place. The object's destruction removes what it made. RemoveLeftoverDownloads clears
 * both the stage folder and a download file lying loose in the install folder. Where links are
 * planted, a second temporary folder holds their targets, and those must stay untouched.
 */
#include "updater/staged_download.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "updater/update_files.h"

namespace pellora::updater {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

/// What an earlier run, or someone else, left at the download's names.
enum class Left { Nothing, OldDownload, OldFolder, LinkToAFolderElsewhere, FileAtTheFolderName };

TEST(StagedDownloadTest, AFreshPrivateFolderWhateverWasLeftAndNothingFollowed) {
    // Each kind of leftover is tried in a fresh install folder. "elsewhere" holds a file named
    // kTempFile, so a run that followed a link into it would change or remove that file.
    for (const Left left : {Left::Nothing, Left::OldDownload, Left::OldFolder,
                            Left::LinkToAFolderElsewhere, Left::FileAtTheFolderName}) {
        SCOPED_TRACE(static_cast<int>(left));
        TempFolder install;
        TempFolder elsewhere;
        WriteAll(elsewhere.File(kTempFile), "someone else's");
        const std::string folder = install.File(kStageFolder);
        switch (left) {
            case Left::Nothing:
                break;
            case Left::OldDownload:
                WriteAll(install.File(kTempFile), "left by an interrupted run");
                break;
            case Left::OldFolder:
                fs::create_directory(folder);
                WriteAll(folder + "/" + kTempFile, "left by an interrupted run");
                break;
            case Left::LinkToAFolderElsewhere:
                fs::create_directory_symlink(elsewhere.path(), folder);
                break;
            case Left::FileAtTheFolderName:
                WriteAll(folder, "a file");
                break;
        }
        // Only the loose-download case calls the sweep, and the later check that install/kTempFile
        // is gone relies on it.
        if (left == Left::OldDownload) RemoveLeftoverDownloads(install.path());
        {
            StagedDownload stage(install.path());
            std::string error;
            ASSERT_TRUE(stage.MakeFolder(error)) << error;
            ASSERT_TRUE(stage.CreateFile(error)) << error;
            struct stat st {};
            // lstat, not stat: a link left at the folder name would show as a link and fail
            // S_ISDIR, instead of reporting the folder it points to.
            ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            // The folder must be 0700 and the file 0600, whatever mode a leftover had.
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            ASSERT_EQ(::fstat(stage.File(), &st), 0);
            EXPECT_EQ(st.st_size, 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_EQ(stage.FilePath(), folder + "/" + kTempFile);
        }
        // Gone with the object; the folder elsewhere was never entered.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
        EXPECT_FALSE(fs::exists(install.File(kTempFile)));
        EXPECT_EQ(ReadAll(elsewhere.File(kTempFile)), "someone else's");
    }
}

TEST(StagedDownloadTest, AFolderLeftWithOtherFilesIsEmptiedWithoutFollowingAndUsedAgain) {
    TempFolder install;
    TempFolder elsewhere;
    const std::string kept = elsewhere.Write("kept", "someone else's");
    elsewhere.Write("inner/file", "inside a linked folder");
    const std::string folder = install.File(kStageFolder);
    fs::create_directory(folder);
    // 0777 makes the leftover folder writable by anyone; the run still reuses the folder, but must
    // not keep this mode.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    WriteAll(folder + "/" + kTempFile, "half a download");
    WriteAll(folder + "/keep", "left by an earlier run");
    fs::create_symlink(kept, folder + "/link");
    // The entries cover a regular file, a link to a file, a link to a folder holding a file, and
    // next a named pipe, so the emptying meets every kind of entry while the link targets must
    // survive.
    fs::create_directory_symlink(elsewhere.File("inner"), folder + "/linked-folder");
    ::mkfifo((folder + "/pipe").c_str(), 0600);
    {
        StagedDownload stage(install.path());
        std::string error;
        ASSERT_TRUE(stage.MakeFolder(error)) << error;
        ASSERT_TRUE(stage.CreateFile(error)) << error;
        struct stat st {};
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);  // private again before anything goes in
        ASSERT_EQ(::fstat(stage.File(), &st), 0);
        EXPECT_EQ(st.st_size, 0);  // a new file, not the half download
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // After emptying, the only entry left is the new download file.
        EXPECT_EQ(names, std::vector<std::string>{kTempFile});
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_EQ(ReadAll(kept), "someone else's");
    EXPECT_EQ(ReadAll(elsewhere.File("inner/file")), "inside a linked folder");
}

TEST(StagedDownloadTest, AFolderOfAnotherUserIsNeverUsed) {
    // chown to another user id needs the superuser, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder away";
    TempFolder install;
    const std::string folder = install.File(kStageFolder);
    fs::create_directory(folder);
    WriteAll(folder + "/keep", "not this user's");
    ASSERT_EQ(::chown(folder.c_str(), 12345, 12345), 0);
    StagedDownload stage(install.path());
    std::string error;
    // A stage folder owned by another user is refused with an error message, CreateFile fails
    // after that, and the folder's contents are left alone.
    EXPECT_FALSE(stage.MakeFolder(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(stage.CreateFile(error));
    EXPECT_EQ(ReadAll(folder + "/keep"), "not this user's");
}

TEST(StagedDownloadTest, InstallPutsTheFileInPlaceAndLeavesNoFolder) {
    TempFolder install;
    WriteAll(install.File("pellora"), "old");
    {
        StagedDownload stage(install.path());
        std::string error;
        ASSERT_TRUE(stage.MakeFolder(error)) << error;
        ASSERT_TRUE(stage.CreateFile(error)) << error;
        ASSERT_EQ(::write(stage.File(), "new", 3), 3);
        // Install moves the staged file onto the named client, and the stage folder is already
        // gone before the object is destroyed.
        const ReplaceResult result = stage.Install("pellora");
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_FALSE(fs::exists(install.File(kStageFolder)));
    }
    EXPECT_EQ(ReadAll(install.File("pellora")), "new");
}

TEST(StagedDownloadTest, AFolderPutAtTheNameSinceIsNotRemoved) {
    TempFolder install;
    const std::string folder = install.File(kStageFolder);
    {
        StagedDownload stage(install.path());
        std::string error;
        ASSERT_TRUE(stage.MakeFolder(error)) << error;
        ASSERT_TRUE(stage.CreateFile(error)) << error;
        // The run's folder moved away and another (empty, so removable) made at its name.
        ASSERT_EQ(::rename(folder.c_str(), install.File("moved").c_str()), 0);
        fs::create_directory(folder);
    }
    // The destructor leaves the stranger folder at the name, yet the run's own file is gone from
    // the moved folder, so cleanup did not go by the folder's name.
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(install.File("moved/") + kTempFile));
}

TEST(StagedDownloadTest, LeftoversGoWithEveryFileOfTheStageFolderAndNothingOutside) {
    TempFolder install;
    TempFolder elsewhere;
    const std::string kept = elsewhere.Write("kept", "someone else's");
    const std::string folder = install.File(kStageFolder);
    fs::create_directory(folder);
    WriteAll(folder + "/" + kTempFile, "half a download");
    WriteAll(folder + "/other", "left by an earlier run");
    fs::create_symlink(kept, folder + "/link");
    WriteAll(install.File(kTempFile), "older still");
    // The sweep removes the stage folder with every entry in it, including the link but not its
    // target, and also the loose kTempFile in the install folder.
    RemoveLeftoverDownloads(install.path());
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_FALSE(fs::exists(install.File(kTempFile)));
    EXPECT_EQ(ReadAll(kept), "someone else's");
}

}  // namespace
}  // namespace pellora::updater
