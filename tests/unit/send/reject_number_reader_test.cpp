/*
 * Checks how a reject file is split into words and how the words of all active lists in the table
 * are gathered. Each case of the first test gets its own file, and the test checks two things:
 * that ReadWords adds to a vector that already holds a word, and that CountRejectWords finds the
 * same number of words. Further tests cover a path that cannot be read as a file (a missing name,
 * a folder, a FIFO) and a path given in CP949. The last two cover the slot order and field rules
 * of the table in msg/KESTRIN.ini.
 */
#include "client/rejects/reject_number_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "client/shell/reject_list_counter.h"
#include "platform/cp949.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using Words = std::vector<std::string>;

TEST(RejectNumberReader, WordsOfAFile) {
    test::TempFolder dir;
    // One Hangul syllable, two bytes in CP949. Repeating it shows whether a cut lands between
    // characters or splits one.
    const std::string ga = cp949::FromUtf8("가");  // 2 bytes in CP949, 3 in UTF-8
    struct Case {
        const char* what;
        std::string bytes;
        Words words;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"only blanks", " \t\r\n\v\f ", {}},
        {"two on a line, one on the next",
         "01011112222 01033334444\r\n01055556666\r\n",
         {"01011112222", "01033334444", "01055556666"}},
        {"every isspace byte separates", "a\tb\nc\vd\fe\rf g", {"a", "b", "c", "d", "e", "f", "g"}},
        {"no final line break", "010-1234-5678", {"010-1234-5678"}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "0101\n0102",
         {"0101", "0102"}},
        {"mark alone", "\xEF\xBB\xBF", {}},
        {"hyphens and other bytes kept", "010-1,2;3 #x", {"010-1,2;3", "#x"}},
        {"long word cut to 31 bytes", std::string(40, '7') + " 8", {std::string(31, '7'), "8"}},
        {"very long word cut, next word intact",
         std::string(200000, '9') + "\n1",
         {std::string(31, '9'), "1"}},
        {"CP949 word cut on a character",
         "1" +
             [&] {
                 // "1" plus 20 two-byte characters is 41 bytes. The expected word below keeps "1"
                 // and 15 characters, exactly 31 bytes, so the cut ends on a character boundary.
                 std::string s;
                 for (int i = 0; i < 20; ++i) s += ga;
                 return s;
             }(),
         {"1" +
          [&] {
              std::string s;
              for (int i = 0; i < 15; ++i) s += ga;
              return s;
          }()}},
        {"UTF-8 file converted to CP949", "가 01012345678", {ga, "01012345678"}},
        {"UTF-8 word cut after conversion",
         "1" +
             [] {
                 // Here the file holds UTF-8: "1" plus 20 three-byte characters is 61 bytes. The
                 // expectation is the CP949 form cut to 31 bytes, so the conversion comes before
                 // the cut.
                 std::string s;
                 for (int i = 0; i < 20; ++i) s += "가";
                 return s;
             }(),
         {"1" +
          [&] {
              std::string s;
              for (int i = 0; i < 15; ++i) s += ga;
              return s;
          }()}},
        {"a NBSP byte does not separate",
         ga + "\xA0"
              "x",
         {ga + "\xA0"
               "x"}},
    };
    // n gives every case a file name of its own, so no case reads bytes left by an earlier one.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "w" + std::to_string(n++) + ".txt";
        dir.Write(name, c.bytes);
        // The seeded word must survive, which shows ReadWords appends rather than replacing the
        // vector.
        Words words{"before"};
        EXPECT_EQ(RejectNumberReader::ReadWords(dir / name, words), RejectFileRead::Ok);
        Words expected{"before"};
        expected.insert(expected.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(words, expected);
        // The frame's count and the build see the same words.
        EXPECT_EQ(CountRejectWords(dir / name), static_cast<long long>(c.words.size()));
    }
}

TEST(RejectNumberReader, FilesThatCannotBeReadAddNothing) {
    test::TempFolder dir;
    // A directory whose name ends like a list file, so the name alone does not make it readable.
    std::filesystem::create_directories(dir / "folder.txt");
    // A FIFO with no writer. A read that blocked on it would hang the test instead of giving
    // CannotOpen.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    for (const char* name : {"vanished.txt", "folder.txt", "pipe.txt"}) {
        SCOPED_TRACE(name);
        Words words{"kept"};
        EXPECT_EQ(RejectNumberReader::ReadWords(dir / name, words), RejectFileRead::CannotOpen)
            << name;
        EXPECT_EQ(words, Words{"kept"}) << name;
        // The title's count refuses them the same way, without waiting on the pipe.
        EXPECT_FALSE(CountRejectWords(dir / name).has_value()) << name;
    }
}

TEST(RejectNumberReader, CP949PathIsOpenedByItsName) {
    test::TempFolder dir;
    // The file is created under its UTF-8 name. The reader gets the CP949 form and is still
    // expected to find it, so the name is converted before opening.
    dir.Write("수신거부.txt", "0101 0102");
    Words words;
    EXPECT_EQ(RejectNumberReader::ReadWords(cp949::FromUtf8(dir / "수신거부.txt"), words),
              RejectFileRead::Ok);
    EXPECT_EQ(words, (Words{"0101", "0102"}));
}

// Table fields are split on commas with empty fields not counted, only the literal TRUE marks a
// list active, and at least three fields are needed for a path.
TEST(LoadRejectNumbers, ActiveListsFromSlot50DownEveryOccurrenceMissingSkipped) {
    test::TempFolder dir;
    dir.Write("a.txt", "1 2\r\n2");
    dir.Write("b.dat", "3\n");
    dir.Write("off.txt", "9");
    std::string ini = "[Reject]\r\n";
    ini += "Reject_001=TRUE,a.txt," + (dir / "a.txt") + "\r\n";
    ini += "Reject_002=FALSE,off.txt," + (dir / "off.txt") + "\r\n";
    ini += "Reject_003=NONE,\r\n";
    ini += "Reject_004=TRUE,gone.txt," + (dir / "gone.txt") + "\r\n";
    ini += "Reject_005=TRUE,off.txt\r\n";                                // two fields: no list
    ini += "Reject_006=true,off.txt," + (dir / "off.txt") + "\r\n";      // state is not TRUE
    ini += "Reject_040=TRUE,NONE,,FALSE," + (dir / "b.dat") + ",x\r\n";  // fields 1..3 count
    ini += "Reject_050=TRUE,a.txt," + (dir / "a.txt") + "\r\n";
    dir.Write("msg/KESTRIN.ini", ini);
    // Slot 50 and then slot 1 each give 1, 2, 2, and duplicates within and across lists are kept.
    // Slots 2 (FALSE), 3 (NONE), 4 (missing file), 5 (no path), 6 (lowercase true) and 40 add
    // nothing.
    EXPECT_EQ(LoadRejectNumbers(dir.path()), (Words{"1", "2", "2", "1", "2", "2"}))
        << "slot 40's path field is FALSE, which names no file";

    // With the empty field now ahead of the path, the third counted field names b.dat, so slot 40
    // adds "3" before slot 2 adds a.txt's words.
    dir.Write("msg/KESTRIN.ini", "[Reject]\r\nReject_040=TRUE,NONE,," + (dir / "b.dat") +
                                     ",x\r\nReject_002=TRUE,a.txt," + (dir / "a.txt") + "\r\n");
    EXPECT_EQ(LoadRejectNumbers(dir.path()), (Words{"3", "1", "2", "2"}));
}

TEST(LoadRejectNumbers, NoTableNoNumbers) {
    test::TempFolder dir;
    // With no msg/KESTRIN.ini in the folder, the result is just an empty list, not a failure.
    EXPECT_TRUE(LoadRejectNumbers(dir.path()).empty());
}

}  // namespace
}  // namespace pellora
