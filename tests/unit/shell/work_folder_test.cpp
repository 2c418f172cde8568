/*
 * Checks the work folder's housekeeping: emptying imgtemp, removing half-saved .tmp files, reading
 * the installed version from update.ini, and naming Env.cfg.
 */
#include "client/shell/work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// Only plain files and links directly in imgtemp are removed and counted (a.jpg, b.gif and
// link.jpg give 3). Subfolders and their contents stay, and a link goes without touching its
// target.
TEST(WorkFolder, EmptyImageTempRemovesFilesOnlyAndToleratesAMissingFolder) {
    test::TempFolder dir;
    EXPECT_EQ(EmptyImageTemp(dir.path()), 0);  // no imgtemp: nothing, no error
    dir.Write("imgtemp/a.jpg", "x");
    dir.Write("imgtemp/b.gif", "y");
    dir.Write("imgtemp/sub/c.jpg", "z");
    dir.Write("keep.jpg", "k");
    fs::create_symlink(dir.File("keep.jpg"), dir.File("imgtemp/link.jpg"));
    EXPECT_EQ(EmptyImageTemp(dir.path()), 3);
    EXPECT_FALSE(fs::exists(dir.File("imgtemp/a.jpg")));
    EXPECT_FALSE(fs::exists(dir.File("imgtemp/b.gif")));
    EXPECT_FALSE(fs::is_symlink(dir.File("imgtemp/link.jpg")));
    EXPECT_TRUE(fs::exists(dir.File("imgtemp/sub/c.jpg")));
    EXPECT_TRUE(fs::exists(dir.File("keep.jpg")));  // a link's target stays
}

// When imgtemp is a link to a folder, a link to a file or a plain file, nothing is removed and 0
// is returned, so imgtemp and anything reached through it stay.
TEST(WorkFolder, AnImgtempThatIsNoFolderOfItsOwnIsLeftAloneWithEverythingOutside) {
    enum class Plant { LinkToFolder, LinkToFile, File };
    for (const Plant plant : {Plant::LinkToFolder, Plant::LinkToFile, Plant::File}) {
        SCOPED_TRACE(static_cast<int>(plant));
        test::TempFolder dir;
        dir.Write("documents/report.hwp", "r");
        dir.Write("documents/letter.doc", "l");
        switch (plant) {
            case Plant::LinkToFolder:
                fs::create_directory_symlink(dir.File("documents"), dir.File("imgtemp"));
                break;
            case Plant::LinkToFile:
                fs::create_symlink(dir.File("documents/report.hwp"), dir.File("imgtemp"));
                break;
            case Plant::File:
                dir.Write("imgtemp", "a file of the user");
                break;
        }
        EXPECT_EQ(EmptyImageTemp(dir.path()), 0);
        EXPECT_EQ(dir.Read("documents/report.hwp"), "r");
        EXPECT_EQ(dir.Read("documents/letter.doc"), "l");
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.File("imgtemp"))));
        if (plant == Plant::File) {
            EXPECT_EQ(dir.Read("imgtemp"), "a file of the user");
        }
    }
}

// Files named as a saved file followed by a process id, a number and .tmp are removed when that id
// belongs to no running process; this holds in the work folder and in msg/. The saved files beside
// them keep their contents.
TEST(WorkFolder, SaveLeftoversOfEndedRunsGoAtStart) {
    test::TempFolder dir;
    // 2147483646 names no process here (above any pid the system hands out).
    dir.Write("Env.cfg.2147483646.0.tmp", "half");
    dir.Write("update.ini.2147483646.4.tmp", "half");
    dir.Write("msg/KESTRIN.ini.2147483646.1.tmp", "half");
    dir.Write("msg/KESTRIN.ini", "[Reject]\r\n");
    dir.Write("Env.cfg", "[LOGIN]\r\n");
    EXPECT_EQ(RemoveSaveLeftovers(dir.path()), 3);
    EXPECT_FALSE(fs::exists(dir.File("Env.cfg.2147483646.0.tmp")));
    EXPECT_FALSE(fs::exists(dir.File("update.ini.2147483646.4.tmp")));
    EXPECT_FALSE(fs::exists(dir.File("msg/KESTRIN.ini.2147483646.1.tmp")));
    EXPECT_EQ(dir.Read("Env.cfg"), "[LOGIN]\r\n");
    EXPECT_EQ(dir.Read("msg/KESTRIN.ini"), "[Reject]\r\n");
}

// A missing file and a missing VERSION key both give an empty version; a long value is cut to its
// first 19 characters.
TEST(WorkFolder, VersionFromUpdateIni) {
    test::TempFolder dir;
    EXPECT_EQ(ReadInstalledVersion(dir.path()), "");
    dir.Write("update.ini", "[PROGRAM]\r\nUPDATE=2024-05-01 09:30:00\r\n");
    EXPECT_EQ(ReadInstalledVersion(dir.path()), "");
    dir.Write("update.ini", "[PROGRAM]\r\nVERSION=1.0.6\r\nUPDATE=2024-05-01 09:30:00\r\n");
    EXPECT_EQ(ReadInstalledVersion(dir.path()), "1.0.6");
    dir.Write("update.ini", "[PROGRAM]\r\nVERSION=12345678901234567890123\r\n");
    EXPECT_EQ(ReadInstalledVersion(dir.path()), "1234567890123456789");
}

TEST(WorkFolder, EnvPath) { EXPECT_EQ(EnvPathOf("/opt/pellora"), "/opt/pellora/Env.cfg"); }

}  // namespace
}  // namespace pellora
