/*
 * Tests for Profile, which reads and writes sectioned key=value files. The reading tests cover
 * lookup rules (name case, trimming, quotes, first match, the size cut of a read) and number
 * parsing. The writing tests check that a write rewrites the file whole, keeps every untouched
 * byte, the line order and the file mode, and refuses values that would break the file. Other
 * tests put links, a pipe, an oversized file, a full disk and stale temporary files at or beside
 * the file's name. In each of these, reads must fall back to defaults, and a failed write must
 * leave the old file and no temporary file.
 */
#include "platform/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/ready_pipe_writer.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// dir_ is declared before path_, and members are built in that order, so path_ can be made from
// dir_.
class ProfileTest : public ::testing::Test {
  protected:
    TempFolder dir_;
    std::string path_ = dir_ / "Env.cfg";
};

// The text mixes a comment, padded and repeated section headers, a line without '=', a repeated
// key, and matched and unmatched quotes.
TEST_F(ProfileTest, ReadsWithProfileRules) {
    WriteAll(path_,
             "; a comment\r\n"
             "[other]\r\n"
             "ID=wrong\r\n"
             "  [ Login ]  \r\n"
             "no equals sign here\r\n"
             "id =  user1  \r\n"
             "ID=second\r\n"
             "Quoted=\"  spaced  \"\r\n"
             "Single='x'\r\n"
             "Half=\"open\r\n"
             "Mixed=\"a'\r\n"
             "Empty=\r\n"
             ";PASSWD=commented\r\n"
             "Name=\xB0\xA1\xB3\xAA\xB4\xD9\r\n"
             "[LOGIN]\r\n"
             "LATE=ignored, a repeated section is not read\r\n");
    const Profile p(path_);
    struct Case {
        const char* section;
        const char* key;
        std::size_t max;
        std::string expected;
    };
    // A max of 0 returns the whole value. Quotes are stripped only in a matching pair, so "open
    // and "a' come back as written. Only the first [Login] section is read, so LATE in the later
    // [LOGIN] gives the default, and so does PASSWD behind ';'.
    const std::vector<Case> cases = {
        {"LOGIN", "ID", 0, "user1"},  // first match, names in any case, blanks trimmed
        {"login", "Id", 20, "user1"},
        {"LOGIN", "ID", 5, "user"},  // a read of N keeps N-1 bytes
        {"LOGIN", "ID", 1, ""},
        {"LOGIN", "QUOTED", 0, "  spaced  "},
        {"LOGIN", "single", 0, "x"},
        {"LOGIN", "half", 0, "\"open"},
        {"LOGIN", "mixed", 0, "\"a'"},
        {"LOGIN", "EMPTY", 0, ""},
        {"LOGIN", "PASSWD", 0, "dflt"},            // only in a comment
        {"LOGIN", "NAME", 5, "\xB0\xA1\xB3\xAA"},  // never half a character
        {"LOGIN", "NAME", 6, "\xB0\xA1\xB3\xAA"},
        {"LOGIN", "NAME", 7, "\xB0\xA1\xB3\xAA\xB4\xD9"},
        {"LOGIN", "LATE", 0, "dflt"},
        {"MISSING", "ID", 0, "dflt"},
        {"other", "id", 0, "wrong"},
    };
    // On a failure, the trace names the section and the message adds key and max.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(p.GetString(c.section, c.key, "dflt", c.max), c.expected)
            << c.section << "/" << c.key << "/" << c.max;
    }
}

// The default is cut by the same N-1 rule: "1.0.0" read with 3 gives "1.". A read never creates
// the file.
TEST_F(ProfileTest, MissingFileGivesDefaultsCutToo) {
    const Profile p(path_);
    EXPECT_EQ(p.GetString("LOGIN", "IDCHECK", "N", 5), "N");
    EXPECT_EQ(p.GetString("LOGIN", "ID", "", 20), "");
    EXPECT_EQ(p.GetString("PROGRAM", "VERSION", "1.0.0", 3), "1.");
    EXPECT_EQ(p.GetInt("PROGRAM", "N", 7), 7);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

// The leading signature bytes are skipped, LF-only line ends are accepted, and a last line with no
// line break still reads. Blanks inside a value are kept.
TEST_F(ProfileTest, LfOnlyFileWithSignatureReads) {
    WriteAll(path_, "\xEF\xBB\xBF[PROGRAM]\nVERSION=1.0.6\nUPDATE=2024-05-01 09:30:00");
    const Profile p(path_);
    EXPECT_EQ(p.GetString("PROGRAM", "VERSION", "", 20), "1.0.6");
    EXPECT_EQ(p.GetString("PROGRAM", "UPDATE", "", 20), "2024-05-01 09:30:00");
}

// The leading number is read: " -7x" gives -7 and "abc" gives 0. An empty value or a missing key
// gives the default, and 99999999999 is clamped to 2147483647.
TEST_F(ProfileTest, GetInt) {
    WriteAll(path_, "[S]\r\nA=42\r\nB= -7x\r\nC=abc\r\nD=\r\nE=99999999999\r\n");
    const Profile p(path_);
    EXPECT_EQ(p.GetInt("S", "A", 1), 42);
    EXPECT_EQ(p.GetInt("S", "B", 1), -7);
    EXPECT_EQ(p.GetInt("S", "C", 1), 0);
    EXPECT_EQ(p.GetInt("S", "D", 1), 1);
    EXPECT_EQ(p.GetInt("S", "E", 1), 2147483647);
    EXPECT_EQ(p.GetInt("S", "F", 5), 5);
}

TEST_F(ProfileTest, OversizedFileReadsAsMissingAndIsNotRewritten) {
    // The file is just over 1 MiB, padded with ';' comment bytes after a valid key. It reads as
    // absent, the write is refused and the bytes stay unchanged.
    const std::string big = "[LOGIN]\r\nID=x\r\n" + std::string(1024 * 1024 + 10, ';');
    WriteAll(path_, big);
    Profile p(path_);
    EXPECT_EQ(p.GetString("LOGIN", "ID", "dflt"), "dflt");
    EXPECT_FALSE(p.WriteString("LOGIN", "ID", "y"));
    EXPECT_EQ(ReadAll(path_), big);
}

TEST_F(ProfileTest, APipeInTheFilesPlaceIsUnreadableAndNeverWaitedOn) {
    {
        // An open that waited for the writer would read its text and find ID=x.
        const test::ReadyPipeWriter pipe(path_, "[LOGIN]\r\nID=x\r\n");
        // While the writer lives, a pipe sits at the file's name. Reads give defaults and the
        // write fails without blocking the test.
        ASSERT_TRUE(pipe.Made());
        Profile p(path_);
        EXPECT_EQ(p.GetString("LOGIN", "ID", "dflt"), "dflt");
        EXPECT_EQ(p.GetInt("LOGIN", "ID", 7), 7);
        EXPECT_FALSE(p.WriteString("LOGIN", "ID", "y"));
    }
    EXPECT_TRUE(test::IsPipe(path_));  // not replaced by a write either
}

// A new file starts with the section header, then keys in the order written, each line ended by
// CRLF. Rewriting "id" matches ID in any case, stays in place and takes the new spelling.
TEST_F(ProfileTest, CreatesFileWithCrLfInOrder) {
    Profile p(path_);
    ASSERT_TRUE(p.WriteString("LOGIN", "ID", "user1"));
    ASSERT_TRUE(p.WriteString("LOGIN", "IDCHECK", "Y"));
    ASSERT_TRUE(p.WriteString("LOGIN", "PASSWD", "0000"));
    ASSERT_TRUE(p.WriteString("LOGIN", "PASSCHECK", "N"));
    EXPECT_EQ(ReadAll(path_), "[LOGIN]\r\nID=user1\r\nIDCHECK=Y\r\nPASSWD=0000\r\nPASSCHECK=N\r\n");
    ASSERT_TRUE(p.WriteString("login", "id", "0000"));  // replaced where it stands
    EXPECT_EQ(ReadAll(path_), "[LOGIN]\r\nid=0000\r\nIDCHECK=Y\r\nPASSWD=0000\r\nPASSCHECK=N\r\n");
    EXPECT_EQ(p.GetString("LOGIN", "ID", ""), "0000");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Untouched lines keep their own line ends, indent, trailing blanks and junk. A replaced key line
// loses its blanks and takes the written spelling. A new key goes after the section's last
// non-blank line, before the empty one, always ending in CRLF. A new section goes at the end of
// the file.
TEST_F(ProfileTest, WriteKeepsEveryOtherByte) {
    const std::string before =
        "; kept as is \n"
        "[Reject]\r\n"
        "Reject_001 = TRUE,a.txt,/x/a.txt   \r\n"
        "  Reject_002=NONE,\r\n"
        "\r\n"
        "[PROGRAM]\n"
        "VERSION=1.0.0\n"
        "junk line\n"
        "\n";
    WriteAll(path_, before);
    Profile p(path_);
    ASSERT_TRUE(p.WriteString("Reject", "REJECT_001", "FALSE,a.txt,/x/a.txt"));
    ASSERT_TRUE(p.WriteString("Reject", "Reject_003", "NONE,"));
    ASSERT_TRUE(p.WriteString("PROGRAM", "VERSION", "1.0.6"));
    ASSERT_TRUE(p.WriteString("PROGRAM", "UPDATE", "2024-05-01 09:30:00"));
    ASSERT_TRUE(p.WriteString("NEW", "K", "\xB0\xA1"));
    EXPECT_EQ(ReadAll(path_),
              "; kept as is \n"
              "[Reject]\r\n"
              "REJECT_001=FALSE,a.txt,/x/a.txt\r\n"
              "  Reject_002=NONE,\r\n"
              "Reject_003=NONE,\r\n"
              "\r\n"
              "[PROGRAM]\n"
              "VERSION=1.0.6\n"
              "junk line\n"
              "UPDATE=2024-05-01 09:30:00\r\n"
              "\n"
              "[NEW]\r\nK=\xB0\xA1\r\n");
}

// A last line with no line break gets CRLF before the new key, and a new section follows the last
// key.
TEST_F(ProfileTest, AppendsAfterALastLineWithoutBreak) {
    WriteAll(path_, "[A]\r\nX=1");
    Profile p(path_);
    ASSERT_TRUE(p.WriteString("A", "Y", "2"));
    EXPECT_EQ(ReadAll(path_), "[A]\r\nX=1\r\nY=2\r\n");
    ASSERT_TRUE(p.WriteString("A", "Y", "3"));
    ASSERT_TRUE(p.WriteString("B", "Z", "4"));
    EXPECT_EQ(ReadAll(path_), "[A]\r\nX=1\r\nY=3\r\n[B]\r\nZ=4\r\n");
}

// Each text ends in a lone CR after a header, a cut header or a key line. A key written into it
// must read back, and writing a second section must not hide the first.
TEST_F(ProfileTest, AKeyWrittenAfterABareCarriageReturnReadsBack) {
    for (const char* text :
         {"[LOGIN]\r", "[LOGIN\r", "[LOGIN]\r\nX=1\r", "[LOGIN]\r\nX=1\r\r", "X=1\r", "[OTHER\r"}) {
        SCOPED_TRACE(text);
        WriteAll(path_, text);
        Profile p(path_);
        ASSERT_TRUE(p.WriteString("LOGIN", "ID", "testuser"));
        EXPECT_EQ(p.GetString("LOGIN", "ID", "missing"), "testuser");
        ASSERT_TRUE(p.WriteString("OTHER", "ID", "second"));
        EXPECT_EQ(p.GetString("OTHER", "ID", "missing"), "second");
        EXPECT_EQ(p.GetString("LOGIN", "ID", "missing"), "testuser");
    }
}

// Refused are a line break in a value, '=' in a key, ']' in a section name, an empty section and a
// blank key. After all five the file is byte for byte as before.
TEST_F(ProfileTest, RefusesWhatWouldBreakTheFile) {
    WriteAll(path_, "[A]\r\nX=1\r\n");
    Profile p(path_);
    EXPECT_FALSE(p.WriteString("A", "X", "1\r\n[B]"));
    EXPECT_FALSE(p.WriteString("A", "X=Y", "1"));
    EXPECT_FALSE(p.WriteString("A]", "X", "1"));
    EXPECT_FALSE(p.WriteString("", "X", "1"));
    EXPECT_FALSE(p.WriteString("A", " ", "1"));
    EXPECT_EQ(ReadAll(path_), "[A]\r\nX=1\r\n");
}

TEST_F(ProfileTest, DoesNotCreateTheFolder) {
    // A write fails when the folder is missing, and it does not create the folder.
    Profile p(dir_ / "msg/KESTRIN.ini");
    EXPECT_FALSE(p.WriteString("Reject", "Reject_001", "NONE,"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "msg"));
}

TEST_F(ProfileTest, RewriteKeepsTheFileMode) {
    WriteAll(path_, "[A]\r\nX=1\r\n");
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    // The rewrite must keep the 0640 mode set on the old file.
    Profile p(path_);
    ASSERT_TRUE(p.WriteString("A", "X", "2"));
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The names in the folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    // Used to prove that no extra file, temporary or otherwise, is left in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The link stays a link, its target keeps its bytes, and the dangling target is never created. The
// folder holds only the link and outside.
TEST_F(ProfileTest, ALinkAtTheNameIsNeitherFollowedNorReplaced) {
    // A link to a file elsewhere (a start-up file, say) and a dangling one that a write
    // through it would create.
    const std::string outside = dir_.Write("outside/.profile", "[PROGRAM]\r\nVERSION=9.9.9\r\n");
    for (const std::string& target : {outside, dir_ / "outside/new.sh"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove(path_);
        std::filesystem::create_symlink(target, path_);
        Profile p(path_);
        EXPECT_EQ(p.GetString("PROGRAM", "VERSION", "none"), "none");
        EXPECT_FALSE(p.WriteString("PROGRAM", "VERSION", "1.0.6"));
        EXPECT_FALSE(p.WriteStrings("PROGRAM", {{"VERSION", "1.0.6"}, {"UPDATE", "x"}}));
        EXPECT_TRUE(std::filesystem::is_symlink(path_));
        EXPECT_EQ(ReadAll(outside), "[PROGRAM]\r\nVERSION=9.9.9\r\n");
        EXPECT_FALSE(std::filesystem::exists(dir_ / "outside/new.sh"));
        EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"Env.cfg", "outside"}));
    }
}

// Existing keys are replaced where they stand. New keys go at the end of the section in the order
// given, and the other sections and the comment are untouched.
TEST_F(ProfileTest, OneBatchIsOneReplacementWithEveryValue) {
    WriteAll(path_, "; kept\r\n[LOGIN]\r\nID=old\r\nPASSCHECK=N\r\n[OTHER]\r\nX=1\r\n");
    struct stat before {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);
    Profile p(path_);
    ASSERT_TRUE(p.WriteStrings("LOGIN", {{"ID", "new"}, {"IDCHECK", "Y"}, {"PASSCHECK", "Y"}}));
    EXPECT_EQ(ReadAll(path_),
              "; kept\r\n[LOGIN]\r\nID=new\r\nPASSCHECK=Y\r\nIDCHECK=Y\r\n[OTHER]\r\nX=1\r\n");
    // A refused entry refuses the whole batch: nothing of it is written.
    EXPECT_FALSE(p.WriteStrings("LOGIN", {{"ID", "newer"}, {"BAD\r\nKEY", "v"}}));
    EXPECT_EQ(p.GetString("LOGIN", "ID", ""), "new");
    EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"Env.cfg"});
}

// Each entry line, "K0=" plus 20 'v' plus CRLF, takes 25 bytes, so eight take 200, far past the 40
// spare bytes allowed.
TEST_F(ProfileTest, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    // Room for the old file and a little more, not for all the new values: a save key by key
    // would store the first keys and fail later ones.
    const std::string old = "[LOGIN]\r\nID=old\r\n";
    WriteAll(path_, old);
    std::vector<ProfileEntry> entries;
    for (int i = 0; i < 8; ++i) entries.emplace_back("K" + std::to_string(i), std::string(20, 'v'));
    bool saved = true;
    {
        // The limit holds only inside these braces, so the checks below read the file freely.
        const test::FileSizeLimit full(old.size() + 40);
        ASSERT_TRUE(full.Made());
        saved = Profile(path_).WriteStrings("LOGIN", entries);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(path_), old);
    EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"Env.cfg"});
}

// An 8k tmpfs cannot hold the 16384-byte value. Where mounting is not permitted, the test is
// skipped.
TEST_F(ProfileTest, AFullTmpfsLeavesTheOldFileWhole) {
    // A real small file system, where this process may mount one.
    const std::string mountPoint = dir_ / "disk";
    std::filesystem::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=8k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const std::string file = mountPoint + "/Env.cfg";
    const std::string old = "[LOGIN]\r\nID=old\r\n";
    WriteAll(file, old);
    const bool saved =
        Profile(file).WriteStrings("LOGIN", {{"ID", "new"}, {"BIG", std::string(16384, 'b')}});
    const std::string after = ReadAll(file);
    const std::vector<std::string> names = Names(mountPoint);
    // The file and names were read before unmounting, because they vanish with the tmpfs.
    ASSERT_EQ(::umount(mountPoint.c_str()), 0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(after, old);
    EXPECT_EQ(names, std::vector<std::string>{"Env.cfg"});
}

// Only files named "Env.cfg.<pid>.<counter>.tmp" whose pid names an ended process are removed. The
// count of 3 is the two stale files plus the link with such a name, and the folder it points to
// stays. The kept names vary one thing each: own pid, a running pid, a pid that is not a number,
// no counter, an extra suffix and another base name.
TEST_F(ProfileTest, LeftoversOfEndedSavesAreRemovedAndNothingElse) {
    // A process that has ended: its pid names no process now.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string own = std::to_string(::getpid());
    WriteAll(path_, "[A]\r\nX=1\r\n");
    const std::vector<std::string> stale = {"Env.cfg." + dead + ".0.tmp",
                                            "Env.cfg." + dead + ".17.tmp"};
    const std::vector<std::string> kept = {"Env.cfg",
                                           "Env.cfg." + own + ".0.tmp",  // a save of this process
                                           "Env.cfg.1.0.tmp",  // a process that runs (init)
                                           "Env.cfg.x.0.tmp",
                                           "Env.cfg." + dead + ".tmp",
                                           "Env.cfg." + dead + ".0.tmp.bak",
                                           "Other.cfg." + dead + ".0.tmp"};
    for (const std::string& name : stale) WriteAll(dir_ / name, "half");
    for (const std::string& name : kept) {
        if (name != "Env.cfg") WriteAll(dir_ / name, "keep");
    }
    std::filesystem::create_directory(dir_ / "sub");
    std::filesystem::create_symlink(dir_ / "sub", dir_ / ("Env.cfg." + dead + ".3.tmp"));
    EXPECT_EQ(Profile(path_).RemoveLeftovers(), 3);
    std::vector<std::string> expected = kept;
    expected.push_back("sub");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir_.path()), expected);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "sub"));
}

// When msg is a link to a folder, OwnFolder does not open it. A Profile through it reads the
// default and cannot write, and the target file and the link are unchanged. Once a real folder
// replaces the link, the write works and creates the file.
TEST(ProfileInFolder, AFolderThatIsALinkIsNeitherReadNorWritten) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "elsewhere");
    WriteAll(dir / "elsewhere/KESTRIN.ini", "[Reject]\r\nReject_001=NONE,\r\n");
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "msg");
    const OwnFolder msg(dir.path(), "msg", true);
    EXPECT_FALSE(msg.IsOpen());
    Profile table(msg, "KESTRIN.ini");
    EXPECT_EQ(table.GetString("Reject", "Reject_001", "none"), "none");
    EXPECT_FALSE(table.WriteString("Reject", "Reject_001", "TRUE,a,b"));
    EXPECT_EQ(ReadAll(dir / "elsewhere/KESTRIN.ini"), "[Reject]\r\nReject_001=NONE,\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "msg"));

    std::filesystem::remove(dir / "msg");
    const OwnFolder real(dir.path(), "msg", true);
    ASSERT_TRUE(real.IsOpen());
    Profile own(real, "KESTRIN.ini");
    EXPECT_TRUE(own.WriteString("Reject", "Reject_001", "TRUE,a,b"));
    EXPECT_EQ(ReadAll(dir / "msg/KESTRIN.ini"), "[Reject]\r\nReject_001=TRUE,a,b\r\n");
}

}  // namespace
}  // namespace pellora
