// The system log's files and lines.
#include "client/shell/sys_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>

#include "platform/cp949.h"
#include "tests/support/local_time.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

// Builds a local time from its fields, used as the moment each line is stamped with.
constexpr auto Local = test::LocalMoment;

// The fixture makes LOG in advance because WriteSysLog does not create it.
class SysLogTest : public ::testing::Test {
  protected:
    SysLogTest() { std::filesystem::create_directory(folder.File("LOG")); }
    test::TempFolder folder;
};

// Each call appends the date, time, a blank, the text as given and CR LF to the day's file,
// keeping any trailing blank of the text.
TEST_F(SysLogTest, LinesAreCp949WithCrLfAndTrailingBlanksKept) {
    const auto t = Local(2012, 3, 5, 9, 0, 1);
    const char* texts[] = {"Socket 연결성공...",          "Socket 연결실패...다시 시도바랍니다. ",
                           "로그인 정보 전송...",         "SOCK_ERROR...send()-(프로그램 종료)",
                           "m_DATA_DELIVERACK 패킷수신 ", "SOCKET (rcv()) ERROR. "};
    std::string expected;
    for (const char* text : texts) {
        WriteSysLog(folder.path(), cp949::FromUtf8(text), "Y", t);
        expected += "2012-03-05 09:00:01 " + cp949::FromUtf8(text) + "\r\n";
    }
    EXPECT_EQ(test::ReadAll(folder.File("LOG/2012_03_05_SYS.log")), expected);
    // Spot-check the raw bytes of one line: "연결" in CP949 and the blank before CR LF.
    EXPECT_NE(expected.find("\xBF\xAC\xB0\xE1"), std::string::npos);
    EXPECT_NE(expected.find("ERROR. \r\n"), std::string::npos);
}

// Each line goes to the file of its own date, so one second across midnight, here also a new year,
// splits into two files; month, day, hour, minute and second are zero-padded to two digits.
TEST_F(SysLogTest, MidnightSplitsFilesAndFieldsArePadded) {
    WriteSysLog(folder.path(), "a", "Y", Local(2023, 12, 31, 23, 59, 59));
    WriteSysLog(folder.path(), "b", "Y", Local(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(test::ReadAll(folder.File("LOG/2023_12_31_SYS.log")), "2023-12-31 23:59:59 a\r\n");
    EXPECT_EQ(test::ReadAll(folder.File("LOG/2024_01_01_SYS.log")), "2024-01-01 00:00:00 b\r\n");
}

// N turns logging off; with Y but no LOG folder, the line is dropped rather than the folder made.
TEST_F(SysLogTest, FlagNWritesNothingAndAMissingFolderIsNotCreated) {
    const auto t = Local(2020, 6, 7, 8, 9, 10);
    WriteSysLog(folder.path(), "x", "N", t);
    EXPECT_FALSE(std::filesystem::exists(folder.File("LOG/2020_06_07_SYS.log")));
    std::filesystem::remove(folder.File("LOG"));
    WriteSysLog(folder.path(), "x", "Y", t);
    EXPECT_FALSE(std::filesystem::exists(folder.File("LOG")));
}

// Three plants: LOG as a link to an outside folder that holds a link to .bashrc, the day's file as
// a link to .bashrc, or a link to a file not yet there. In each, the outside file keeps its bytes,
// no target is created and the link stays a link.
TEST(SysLogPlaces, ALinkedFolderOrFileGetsNothingOutside) {
    const auto t = Local(2020, 6, 7, 8, 9, 10);
    enum class Plant { FolderLink, FileLink, DanglingFileLink };
    for (const Plant plant : {Plant::FolderLink, Plant::FileLink, Plant::DanglingFileLink}) {
        SCOPED_TRACE(static_cast<int>(plant));
        test::TempFolder work;
        const std::string outside = work.Write("home/.bashrc", "export A=1\n");
        namespace fs = std::filesystem;
        if (plant == Plant::FolderLink) {
            fs::create_directory_symlink(work.File("home"), work.File("LOG"));
            fs::create_symlink(outside, work.File("home/2020_06_07_SYS.log"));
        } else {
            fs::create_directory(work.File("LOG"));
            fs::create_symlink(plant == Plant::FileLink ? outside : work.File("home/new.sh"),
                               work.File("LOG/2020_06_07_SYS.log"));
        }
        WriteSysLog(work.path(), "line", "Y", t);
        EXPECT_EQ(test::ReadAll(outside), "export A=1\n");
        EXPECT_FALSE(fs::exists(work.File("home/new.sh")));
        EXPECT_TRUE(fs::is_symlink(work.File("LOG/2020_06_07_SYS.log")));
    }
}

// A FIFO as the day's file is tried without and with a reader. Without one, a blocking open for
// writing would wait forever; with one, it would succeed and pass the line on.
TEST_F(SysLogTest, APipeAsTheDaysFileNeverStallsTheLog) {
    const auto t = Local(2020, 6, 7, 8, 9, 10);
    const std::string path = folder.File("LOG/2020_06_07_SYS.log");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    for (const bool withReader : {false, true}) {
        SCOPED_TRACE(withReader);
        // A reader that stays: an open that waited would pass, and the line would reach it.
        const int reader =
            withReader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        auto write =
            std::async(std::launch::async, [&] { WriteSysLog(folder.path(), "x", "Y", t); });
        const bool returned = write.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!returned) {
            // Let the stalled open go, so that the test ends and reports.
            const int release = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            write.wait();
            ::close(release);
        }
        EXPECT_TRUE(returned) << "the log waited on the pipe";
        if (reader >= 0) {
            char byte = 0;
            // read gives 0 (no writer) or -1 (no data on a nonblocking descriptor); either way
            // nothing was written.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "a line went into the pipe";
            ::close(reader);
        }
    }
}

// An empty folder gives a relative path, and a trailing slash is not doubled.
TEST(SysLogPath, RelativeToTheWorkingFolder) {
    const auto t = Local(2012, 3, 5, 1, 2, 3);
    EXPECT_EQ(SysLogPath("", t), "LOG/2012_03_05_SYS.log");
    EXPECT_EQ(SysLogPath("/w/", t), "/w/LOG/2012_03_05_SYS.log");
    EXPECT_EQ(SysLogPath("/w", t), "/w/LOG/2012_03_05_SYS.log");
}

}  // namespace
}  // namespace pellora
