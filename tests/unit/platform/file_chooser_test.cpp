// What every open-file dialog shares, whatever shows it: where it starts and what it remembers.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/chosen_folder.h"
#include "platform/ui_seams.h"
#include "tests/support/scripted_file_chooser.h"

namespace pellora {
namespace {

// The remembered folder is forgotten before and after each test, so every test starts from the
// current directory and leaves nothing for the next.
class FileChooserTest : public ::testing::Test {
  protected:
    void SetUp() override { chosen_folder::Forget(); }
    void TearDown() override { chosen_folder::Forget(); }
    test::ScriptedFileChooser chooser;
};

TEST_F(FileChooserTest, DialogsStartInTheFolderOfTheFirstFileLastChosen) {
    const std::string current = std::filesystem::current_path().string();
    // The answers are queued in the order the five dialogs below use them: two files, a cancel, an
    // empty choice, then one file each time.
    chooser.Answer(std::vector<std::string>{"/data/lists/a.txt", "/data/other/b.txt"});
    chooser.Cancel();
    chooser.Answer(std::vector<std::string>{});
    chooser.Answer("/data/books/c.xlsx");
    chooser.Answer("/data/x.txt");

    FileOpenRequest several;
    several.title = "열기";
    several.filter = "t|*.txt";
    several.startName = "a.txt";
    several.multiple = true;
    EXPECT_EQ(chooser.Open(several),
              (std::vector<std::string>{"/data/lists/a.txt", "/data/other/b.txt"}));
    EXPECT_EQ(chooser.ChooseOpen("열기", "t|*.txt", OwnerWindow()), std::nullopt) << "cancelled";
    EXPECT_EQ(chooser.ChooseOpen("열기", "t|*.txt", OwnerWindow()), std::string())
        << "no file given";
    EXPECT_EQ(chooser.ChooseOpen("열기", "x|*.xlsx", OwnerWindow()), "/data/books/c.xlsx");
    EXPECT_EQ(chooser.ChooseOpen("열기", "t|*.txt", OwnerWindow()), "/data/x.txt");

    ASSERT_EQ(chooser.asked.size(), 5u);
    const char* names[] = {"first", "after two files", "after a cancel", "after no file",
                           "after a workbook"};
    // Only a non-empty choice moves the start folder. When two files are chosen the first one's
    // folder wins, and a cancel or an empty list leaves /data/lists in place.
    const std::string folders[] = {current, "/data/lists", "/data/lists", "/data/lists",
                                   "/data/books"};
    for (std::size_t i = 0; i < chooser.asked.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(chooser.asked[i].startFolder, folders[i]);
    }
    EXPECT_EQ(chooser.asked[0].startName, "a.txt");
    EXPECT_TRUE(chooser.asked[0].multiple);
    EXPECT_FALSE(chooser.asked[3].multiple);
    EXPECT_EQ(chooser.asked[3].filter, "x|*.xlsx");
    // The last choice, /data/x.txt, leaves its parent /data as the start folder.
    EXPECT_EQ(chosen_folder::StartFolder(), "/data");
}

}  // namespace
}  // namespace pellora
