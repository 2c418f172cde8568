/*
 * Tests the reject-list table, whose rows load from the [Reject] section of msg/KESTRIN.ini under
 * a given folder. Each slot value is a state, name and path joined by commas; Load skips NONE
 * slots and values without a path, and ticks only the rows whose state is TRUE. AddFile puts a
 * checked file on top as a ticked row, and refuses paths that the comma format or CP949 cannot
 * hold. Apply rewrites all fifty slots in row order, and must leave the old file whole if the
 * write fails.
 */
#include "client/rejects/reject_list_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp949.h"
#include "platform/profile.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

// Reads one slot's raw value, or "<missing>" when the key is absent, so an absent slot can be told
// apart from an empty one.
std::string Slot(const std::string& tablePath, int slot) {
    return Profile(tablePath).GetString("Reject", RejectSlotKey(slot), "<missing>");
}

TEST(RejectListTable, LoadShowsEveryListSlotOneFirstAndSkipsNoLists) {
    test::TempFolder dir;
    dir.Write("msg/KESTRIN.ini",
              "[Reject]\r\n"
              "Reject_001=TRUE,a.txt,/l/a.txt\r\n"
              "Reject_002=FALSE,b.txt,/l/b.txt\r\n"
              "Reject_003=NONE,\r\n"
              "Reject_004=TRUE,c.txt\r\n"
              "Reject_007=maybe,d.txt,/l/d.txt,more\r\n"
              "Reject_050=TRUE,FALSE,/l/NONE.txt\r\n");
    RejectListTable table(dir.path());
    table.Load();
    const std::vector<RejectRow>& rows = table.Rows();
    // Slots 003 (NONE) and 004 (no path) are skipped, which leaves four rows in slot order.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_EQ(rows[0].name, "a.txt");
    EXPECT_EQ(rows[0].path, "/l/a.txt");
    EXPECT_FALSE(rows[1].ticked);
    EXPECT_EQ(rows[1].path, "/l/b.txt");
    EXPECT_FALSE(rows[2].ticked) << "any state but TRUE is inactive";
    // Fields past the third are ignored, so slot 007 keeps /l/d.txt as its path.
    EXPECT_EQ(rows[2].path, "/l/d.txt");
    EXPECT_TRUE(rows[3].ticked);
    // Fields are read by position, so FALSE as a name and NONE inside a path are plain text.
    EXPECT_EQ(rows[3].name, "FALSE");
    EXPECT_EQ(rows[3].path, "/l/NONE.txt");

    // A folder with no table loads no rows, without any error.
    RejectListTable fresh((dir / "nowhere"));
    fresh.Load();
    EXPECT_TRUE(fresh.Rows().empty());
}

TEST(RejectListTable, AddFileChecks) {
    struct Case {
        const char* what;
        std::string path;
        RejectAddResult result;
    };
    // "FALSE," + name + "," + path is the longest form a row is written in: 11 + 2 * 250 bytes
    // fits exactly, one byte more does not.
    const std::string name250(250, 'q');
    // Paths are given as UTF-8 and stored as CP949. Duplicates compare the path as written, so
    // /l//old.txt counts as a new file.
    const Case cases[] = {
        {"plain", "/l/new.txt", RejectAddResult::Added},
        {"Korean name", "/l/수신거부.txt", RejectAddResult::Added},
        {"empty path", "", RejectAddResult::NoPath},
        {"folder without name", "/l/dir/", RejectAddResult::NoName},
        {"comma in name", "/l/a,b.txt", RejectAddResult::HasComma},
        {"comma in folder", "/l,x/a.txt", RejectAddResult::HasComma},
        {"line break", "/l/a\nb.txt", RejectAddResult::NotStorable},
        {"blank at the end", "/l/a.txt ", RejectAddResult::NotStorable},
        {"character CP949 lacks", "/l/\xF0\x9F\x98\x80.txt", RejectAddResult::NotStorable},
        {"value of 511 bytes fits", "/ll/" + name250, RejectAddResult::Added},
        {"value of 512 bytes", "/lll/" + name250, RejectAddResult::TooLong},
        {"already listed", "/l/old.txt", RejectAddResult::Duplicate},
        {"same file written otherwise", "/l//old.txt", RejectAddResult::Added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RejectListTable table("/unused");
        // Every case starts with one unticked row, old.txt, so that Duplicate has something to
        // match.
        table.AddRow("FALSE", "old.txt", "/l/old.txt");
        EXPECT_EQ(table.AddFile(c.path), c.result);
        if (c.result == RejectAddResult::Added) {
            ASSERT_EQ(table.Rows().size(), 2u);
            const RejectRow& top = table.Rows()[0];
            EXPECT_TRUE(top.ticked);
            EXPECT_EQ(top.path, cp949::FromUtf8(c.path));
            // The name is the part after the last slash, converted to CP949 like the path.
            EXPECT_EQ(top.name, cp949::FromUtf8(c.path.substr(c.path.rfind('/') + 1)));
            EXPECT_LE(("FALSE," + top.name + "," + top.path).size(), kRejectValueMax);
        } else {
            EXPECT_EQ(table.Rows().size(), 1u);
            // A refused file adds no row, and every refusal has a message to show.
            EXPECT_FALSE(RejectAddRefusalText(c.result).empty());
        }
    }
    EXPECT_EQ(RejectAddRefusalText(RejectAddResult::HasComma),
              "쉼표(,)가 들어간 화일은 등록할 수 없습니다.");
    EXPECT_EQ(RejectAddRefusalText(RejectAddResult::Duplicate), "중복화일이 존재합니다!");
    EXPECT_EQ(RejectAddRefusalText(RejectAddResult::NoPath), "화일경로가 존재하지 않습니다.");
    EXPECT_EQ(RejectAddRefusalText(RejectAddResult::NoName), "화일이 존재하지 않습니다.");
}

// Fifty rows fill the table. A fifty-first file is refused as Full until a row is removed.
TEST(RejectListTable, FiftyRowsAtMost) {
    RejectListTable table("/unused");
    for (int i = 1; i <= 50; ++i) {
        ASSERT_EQ(table.AddFile("/l/" + std::to_string(i) + ".txt"), RejectAddResult::Added);
    }
    EXPECT_TRUE(table.Full());
    EXPECT_EQ(table.AddFile("/l/51.txt"), RejectAddResult::Full);
    EXPECT_EQ(table.Rows().size(), 50u);
    EXPECT_EQ(RejectAddRefusalText(RejectAddResult::Full),
              "수신거부 목록은 50개까지 등록할 수 있습니다.");
    // Remove takes row indices; removing index 0 frees one place.
    table.Remove({0});
    EXPECT_EQ(table.AddFile("/l/51.txt"), RejectAddResult::Added);
}

TEST(RejectListTable, ApplyWritesAllFiftySlotsInRowOrder) {
    test::TempFolder dir;
    dir.Write("msg/KESTRIN.ini",
              "; kept\r\n[Other]\r\nx=1\r\n[Reject]\r\n"
              "Reject_001=TRUE,a.txt,/l/a.txt\r\n"
              "Reject_002=FALSE,b.txt,/l/b.txt\r\n"
              "Reject_003=TRUE,c.txt,/l/c.txt\r\n"
              "Reject_004=TRUE,d.txt,/l/d.txt\r\n");
    RejectListTable table(dir.path());
    table.Load();
    ASSERT_EQ(table.AddFile("/l/new.txt"), RejectAddResult::Added);  // top, ticked
    // The indices count after the new row went on top. The repeated 3 and the out-of-range 99
    // change nothing.
    table.Remove({2, 3, 3, 99});                                     // b.txt and c.txt
    table.SetTicked(1, false);                                       // a.txt off
    table.SetTicked(2, true);                                        // d.txt stays on
    ASSERT_TRUE(table.Apply());

    const std::string path = table.TablePath();
    // Slots follow row order from 1, and every slot past the last row is written as NONE, so
    // removed rows leave nothing behind.
    EXPECT_EQ(Slot(path, 1), "TRUE,new.txt,/l/new.txt");
    EXPECT_EQ(Slot(path, 2), "FALSE,a.txt,/l/a.txt");
    EXPECT_EQ(Slot(path, 3), "TRUE,d.txt,/l/d.txt");
    for (int slot = 4; slot <= 50; ++slot) EXPECT_EQ(Slot(path, slot), "NONE,") << slot;
    // Other sections and the comment line outside [Reject] survive the rewrite.
    EXPECT_EQ(Profile(path).GetString("Other", "x", ""), "1");
    EXPECT_NE(dir.Read("msg/KESTRIN.ini").find("; kept\r\n"), std::string::npos);

    // Reloading reads back the three rows in the order they were applied, with their ticks.
    RejectListTable again(dir.path());
    again.Load();
    ASSERT_EQ(again.Rows().size(), 3u);
    EXPECT_EQ(again.Rows()[0].path, "/l/new.txt");
    EXPECT_FALSE(again.Rows()[1].ticked);
}

TEST(RejectListTable, ApplyOnAFullDiskLeavesTheOldTableWhole) {
    // Room for the old table and a few new slots, not for all fifty: slot by slot, the first
    // ones would be stored and the rest not.
    test::TempFolder dir;
    const std::string old = "[Reject]\r\nReject_001=TRUE,a.txt,/l/a.txt\r\n";
    dir.Write("msg/KESTRIN.ini", old);
    RejectListTable table(dir.path());
    table.Load();
    ASSERT_EQ(table.AddFile("/l/new.txt"), RejectAddResult::Added);
    bool applied = true;
    {
        // The limit holds only inside this block, so the checks after it read the file without it.
        const test::FileSizeLimit full(old.size() + 200);
        ASSERT_TRUE(full.Made());
        applied = table.Apply();
    }
    EXPECT_FALSE(applied);
    // The file is byte for byte the old one and msg holds nothing else, so a failed Apply leaves
    // no partial or extra file.
    EXPECT_EQ(dir.Read("msg/KESTRIN.ini"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("msg")),
                            std::filesystem::directory_iterator()),
              1);
}

// With no msg folder, Apply creates it and writes exactly fifty NONE slots; slot 51 stays absent.
TEST(RejectListTable, ApplyOnAFreshInstallationCreatesMsg) {
    test::TempFolder dir;
    RejectListTable table(dir.path());
    table.Load();
    ASSERT_TRUE(table.Apply());
    for (int slot = 1; slot <= 50; ++slot) EXPECT_EQ(Slot(table.TablePath(), slot), "NONE,");
    EXPECT_EQ(Slot(table.TablePath(), 51), "<missing>");
}

TEST(RejectListTable, KoreanNamesAreStoredAsCP949) {
    test::TempFolder dir;
    RejectListTable table(dir.path());
    ASSERT_EQ(table.AddFile("/l/거부.txt"), RejectAddResult::Added);
    ASSERT_TRUE(table.Apply());
    // The stored line holds the name and path as CP949 bytes, not as UTF-8.
    EXPECT_NE(dir.Read("msg/KESTRIN.ini")
                  .find("Reject_001=TRUE," + cp949::FromUtf8("거부.txt,/l/거부.txt") + "\r\n"),
              std::string::npos);
}

// Apply must fail in three cases: msg is a file, KESTRIN.ini is a folder, and the base folder does
// not exist.
TEST(RejectListTable, ApplyFailsWhenTheTableCannotBeWritten) {
    test::TempFolder blocked;
    blocked.Write("msg", "a file where the folder belongs");
    RejectListTable table(blocked.path());
    ASSERT_EQ(table.AddFile("/l/a.txt"), RejectAddResult::Added);
    EXPECT_FALSE(table.Apply());

    test::TempFolder folderTable;
    std::filesystem::create_directories(folderTable / "msg/KESTRIN.ini");
    // Even a table with no rows fails here, since Apply writes the fifty slots whether or not
    // there are rows.
    EXPECT_FALSE(RejectListTable(folderTable.path()).Apply());

    EXPECT_FALSE(RejectListTable((blocked / "missing/work")).Apply());
    EXPECT_EQ(RejectSaveFailedText(), "수신거부 목록을 저장하지 못했습니다.");
}

}  // namespace
}  // namespace pellora
