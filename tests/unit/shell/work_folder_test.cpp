#include "client/shell/work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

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
