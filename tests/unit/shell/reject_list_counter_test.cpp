/*
 * Checks the reject-list counter from one table value up to the whole count. ParseRejectValue
 * reads a slot's value, and CountRejectWords counts the words in one list file. RejectListCounter
 * walks the table at RejectTablePath, adds up the words of active lists, and passes each list it
 * cannot count to the callback it was built with.
 */
#include "client/shell/reject_list_counter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/cp949.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

// Empty fields are dropped first. The first kept field is the state and the third is the path;
// fewer than three kept fields give no list, and extra fields are ignored.
TEST(RejectValue, ReadersRule) {
    struct Case {
        const char* value;
        bool isList;
        const char* state;
        const char* path;
    };
    const Case cases[] = {
        {"TRUE,a.txt,/x/a.txt", true, "TRUE", "/x/a.txt"},
        {"FALSE,a.txt,/x/a.txt", true, "FALSE", "/x/a.txt"},
        {"NONE,", false, "", ""},
        {"", false, "", ""},
        {"TRUE,a.txt", false, "", ""},
        {"TRUE,,a.txt,,/x/a.txt", true, "TRUE", "/x/a.txt"},  // empty fields skipped
        {"TRUE,a.txt,/x/a.txt,extra", true, "TRUE", "/x/a.txt"},
        {",,,", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto list = ParseRejectValue(7, c.value);
        ASSERT_EQ(list.has_value(), c.isList);
        if (!list) continue;
        EXPECT_EQ(list->slot, 7);
        EXPECT_EQ(list->state, c.state);
        EXPECT_EQ(list->path, c.path);
    }
    // Only a state of exactly TRUE, in capitals and in the first field, is active.
    EXPECT_TRUE(ParseRejectValue(1, "TRUE,n,p")->Active());
    EXPECT_FALSE(ParseRejectValue(1, "true,n,p")->Active());
    EXPECT_FALSE(ParseRejectValue(1, "FALSE,TRUE,p")->Active());
    // Slot numbers are padded to three digits.
    EXPECT_EQ(RejectSlotKey(1), "Reject_001");
    EXPECT_EQ(RejectSlotKey(50), "Reject_050");
}

// Words are runs of bytes between ASCII blanks (space, tab, VT, FF, CR, LF). In the last case the
// byte A0 separates nothing, so the second Korean word and x make one word.
TEST(RejectWords, CountsWhitespaceSeparatedWordsOfAnyLength) {
    test::TempFolder dir;
    struct Case {
        std::string bytes;
        long long words;
    };
    const Case cases[] = {
        {"", 0},
        {"01012345678", 1},
        {"010-1234-5678\r\n01098765432\r\n", 2},
        {"  a\tb\vc\fd\r\ne  ", 5},
        {"\xEF\xBB\xBF"
         "0101\n0102",
         2},                                 // byte-order mark is no word
        {std::string(5000, '1') + " 2", 2},  // long words count once
        {cp949::FromUtf8("가나 다") + "\xA0"
                                      "x",
         2},  // only ASCII blanks separate
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "list" + std::to_string(n++) + ".txt";
        SCOPED_TRACE(name);
        dir.Write(name, c.bytes);
        EXPECT_EQ(CountRejectWords(dir.File(name)), c.words);
    }
    // An unreadable file gives no value rather than zero.
    EXPECT_FALSE(CountRejectWords(dir.File("missing.txt")).has_value());
}

// Only a.txt (3) and b.txt (2) count, giving 5: off.txt is FALSE, slot 3 is NONE, slot 10 has no
// path, and slot 51 lies beyond the last slot, else the total would be 7. gone2 (slot 49) is
// reported before gone1 (slot 4), so slots run from 50 down.
TEST(RejectCounter, SumsActiveListsAndReportsMissingFilesFromSlot50Down) {
    test::TempFolder dir;
    dir.Write("a.txt", "1 2 3");
    dir.Write("b.txt", "4\r\n5\r\n");
    dir.Write("off.txt", "6 7 8 9");
    std::string ini = "[Reject]\r\n";
    ini += "Reject_001=TRUE,a.txt," + dir.File("a.txt") + "\r\n";
    ini += "Reject_002=FALSE,off.txt," + dir.File("off.txt") + "\r\n";
    ini += "Reject_003=NONE,\r\n";
    ini += "Reject_004=TRUE,gone1.txt," + dir.File("gone1.txt") + "\r\n";
    ini += "Reject_010=TRUE,damaged\r\n";
    ini += "Reject_049=TRUE,gone2.txt," + dir.File("gone2.txt") + "\r\n";
    ini += "Reject_050=TRUE,b.txt," + dir.File("b.txt") + "\r\n";
    ini += "Reject_051=TRUE,b.txt," + dir.File("b.txt") + "\r\n";  // no slot 51
    dir.Write("msg/KESTRIN.ini", ini);

    std::vector<std::string> missing;
    const RejectListCounter counter([&](const std::string& path) { missing.push_back(path); });
    EXPECT_EQ(counter.Count(RejectTablePath(dir.path())), 5);
    EXPECT_EQ(missing, (std::vector<std::string>{dir.File("gone2.txt"), dir.File("gone1.txt")}));
    EXPECT_EQ(RejectFileMissingText("/p/x.txt"),
              "/p/x.txt\n수신거부 화일이 존재하지 않습니다. 확인바랍니다.");
}

TEST(RejectCounter, APipeOrAFolderNamedAsAListIsReportedWithoutWaiting) {
    test::TempFolder dir;
    dir.Write("a.txt", "1 2 3");
    ASSERT_EQ(::mkfifo(dir.File("pipe.txt").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.File("folder.txt"));
    std::string ini = "[Reject]\r\n";
    ini += "Reject_001=TRUE,a.txt," + dir.File("a.txt") + "\r\n";
    ini += "Reject_002=TRUE,pipe.txt," + dir.File("pipe.txt") + "\r\n";
    ini += "Reject_003=TRUE,folder.txt," + dir.File("folder.txt") + "\r\n";
    dir.Write("msg/KESTRIN.ini", ini);

    EXPECT_FALSE(CountRejectWords(dir.File("folder.txt")).has_value());
    std::vector<std::string> refused;
    const RejectListCounter counter([&](const std::string& path) { refused.push_back(path); });
    // The count runs on its own thread so that a count stuck opening the pipe can be timed out
    // instead of hanging the test run.
    auto count =
        std::async(std::launch::async, [&] { return counter.Count(RejectTablePath(dir.path())); });
    if (count.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // A writer lets a reader that waits on the pipe go on, so the test can end.
        const int writer = ::open(dir.File("pipe.txt").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the count waited on the pipe";
    }
    // Only a.txt adds words, and the folder (slot 3) is reported before the pipe (slot 2), again
    // from the highest slot down.
    EXPECT_EQ(count.get(), 3);
    EXPECT_EQ(refused, (std::vector<std::string>{dir.File("folder.txt"), dir.File("pipe.txt")}));
}

TEST(RejectCounter, MissingTableCountsZeroSilently) {
    test::TempFolder dir;
    int reports = 0;
    const RejectListCounter counter([&](const std::string&) { ++reports; });
    EXPECT_EQ(counter.Count(RejectTablePath(dir.path())), 0);
    EXPECT_EQ(reports, 0);
}

TEST(RejectCounter, ValueLongerThan511BytesIsReadCut) {
    test::TempFolder dir;
    // A path that pushes the value past 511 bytes is read cut and so names another file.
    const std::string longName(520, 'n');
    dir.Write("x.txt", "1 2");
    dir.Write("msg/KESTRIN.ini",
              "[Reject]\r\nReject_001=TRUE,x.txt," + dir.File("x.txt") + longName + "\r\n");
    int reports = 0;
    std::string reported;
    const RejectListCounter counter([&](const std::string& path) {
        ++reports;
        reported = path;
    });
    EXPECT_EQ(counter.Count(RejectTablePath(dir.path())), 0);
    EXPECT_EQ(reports, 1);
    // The path left is 511 minus the 11 bytes of TRUE,x.txt, that is 500 bytes of the real path
    // and the long name. That names no file, so the count is 0.
    EXPECT_EQ(reported.size(), 511u - std::string("TRUE,x.txt,").size());
}

}  // namespace
}  // namespace pellora
