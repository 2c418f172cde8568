// The reader child: the xls parse runs in a process of its own, and whatever that process does
// (crash, spin, sleep, eat memory, write garbage or lie about lengths) the client only sees a
// workbook that cannot be opened, and the child is gone afterwards.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/workbook/child_frames.h"
#include "platform/workbook/child_reader.h"
#include "platform/workbook/reader_image_bytes.h"
#include "platform/workbook/reader_process.h"
#include "platform/workbook/workbook_reader.h"
#include "tests/support/workbook/workbook_fixtures.h"

namespace pellora::workbook {
namespace {

// This test program, whose main runs the misbehaving test tasks as a reader child.
const std::string kSelf = "/proc/self/exe";

// True when this process has no child left to wait for.
bool NoChildLeft() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(ReaderChild, MisbehavingChildrenGiveACorruptWorkbook) {
    EndReaderStandby();
    test::TempFolder dir;
    const std::string path = dir.Write("any.xls", "x");
    struct Case {
        const char* task;
        ChildLimits limits;
    };
    const Case cases[] = {
        {"test-crash", {}},
        {"test-garbage", {}},
        {"test-huge-length", {}},
        {"test-silent-end", {}},
        {"test-spin", {1ull << 30, 300, 60'000}},
        {"test-spin", LimitsForFile(5'000)},
        {"test-sleep", {1ull << 30, 60'000, 1'000}},
        {"test-eat", {256ull << 20, 60'000, 60'000}},
        {"no-such-task", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        WorkbookModel model;
        EXPECT_EQ(ReadInChild(kSelf, c.task, path, model, c.limits), OpenError::Corrupt);
        EXPECT_TRUE(model.sheets.empty());
        EXPECT_TRUE(model.texts.empty());
        EXPECT_TRUE(NoChildLeft());
    }
    WorkbookModel model;
    EXPECT_EQ(ReadInChild(dir.File("no-reader"), "xls", path, model), OpenError::Corrupt)
        << "a missing reader program";
    EXPECT_TRUE(NoChildLeft());
}

// The names of the files a process maps.
std::set<std::string> MappedFiles(pid_t pid) {
    std::set<std::string> files;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos) files.insert(line.substr(slash));
    }
    return files;
}

// Waits until a child blocks reading its request from its standard input: by then its loader
// has mapped every library and let go of what it maps only while it links (its cache).
bool WaitUntilReadingItsRequest(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
        std::string number;
        std::string firstArgument;
        if (syscall >> number >> firstArgument && number == "0" && firstArgument == "0x0") {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The reader the program carries runs from a sealed copy in memory, and a child started from it
// links the C library alone, keeps only its standard descriptors and reads a real file.
TEST(ReaderChild, TheCarriedReaderStartsFromASealedCopyThatLinksOnlyTheCLibrary) {
    EndReaderStandby();
    const std::string program = ReaderProgramPath();
    ASSERT_EQ(program.rfind("/proc/" + std::to_string(::getpid()) + "/fd/", 0), 0u) << program;
    EXPECT_EQ(ReaderProgramPath(), program) << "one copy for the whole run";

    const int fd = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const int seals = ::fcntl(fd, F_GET_SEALS);
    for (const int seal : {F_SEAL_SEAL, F_SEAL_SHRINK, F_SEAL_GROW, F_SEAL_WRITE}) {
        SCOPED_TRACE(seal);
        EXPECT_NE(seals & seal, 0);
    }
    std::string copy(ReaderImageBytes().size() + 1, '\0');
    EXPECT_EQ(::pread(fd, copy.data(), copy.size(), 0),
              static_cast<ssize_t>(ReaderImageBytes().size()));
    copy.pop_back();
    EXPECT_TRUE(copy == ReaderImageBytes()) << "the copy holds the carried bytes";
    ::close(fd);
    const int writable = ::open(program.c_str(), O_RDWR | O_CLOEXEC);
    if (writable >= 0) {
        EXPECT_LT(::pwrite(writable, "x", 1, 0), 0) << "the copy cannot be changed";
        ::close(writable);
    }

    ReaderProcess child;
    ASSERT_TRUE(child.Start(program));
    const std::string proc = "/proc/" + std::to_string(child.Pid());
    ASSERT_TRUE(WaitUntilReadingItsRequest(child.Pid()));
    EXPECT_EQ(std::filesystem::read_symlink(proc + "/exe").string().rfind("/memfd:", 0), 0u);
    std::vector<std::string> descriptors;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd")) {
        descriptors.push_back(entry.path().filename().string());
    }
    std::sort(descriptors.begin(), descriptors.end());
    EXPECT_EQ(descriptors, (std::vector<std::string>{"0", "1", "2"}));
    for (const std::string& file : MappedFiles(child.Pid())) {
        SCOPED_TRACE(file);
        const std::string name = std::filesystem::path(file).filename().string();
        bool allowed = file.rfind("/memfd:", 0) == 0 || name == "libc.so.6" ||
                       name == "libm.so.6" || name.rfind("ld-linux", 0) == 0;
#ifdef PELLORA_READER_SHARED_CXX_RUNTIME
        allowed = allowed || name.rfind("libstdc++.so", 0) == 0 || name == "libgcc_s.so.1";
#endif
        EXPECT_TRUE(allowed);
    }
    child.Kill();
    child.Reap();

    test::TempFolder dir;
    test::WriteSampleXls(dir.File("s.xls"));
    WorkbookModel model;
    ASSERT_EQ(ReadInChild(program, "xls", dir.File("s.xls"), model), OpenError::None);
    EXPECT_EQ(model.sheets.size(), 25u);
    WorkbookModel spun;
    EXPECT_EQ(ReadInChild(program, "test-spin", dir.File("s.xls"), spun), OpenError::Corrupt)
        << "the carried reader knows no task of this test program";
    EXPECT_TRUE(NoChildLeft());
}

TEST(ReaderChild, XlsCellsComeBackWhole) {
    EndReaderStandby();
    test::TempFolder dir;
    test::WriteSampleXls(dir.File("s.xls"));
    WorkbookModel model;
    ASSERT_EQ(ReadInChild(ReaderProgramPath(), "xls", dir.File("s.xls"), model), OpenError::None);
    ASSERT_EQ(model.sheets.size(), 25u);
    EXPECT_FALSE(model.sheets[0].cells.empty());
    EXPECT_TRUE(NoChildLeft());

    WorkbookModel missing;
    EXPECT_EQ(ReadInChild(ReaderProgramPath(), "xls", dir.File("none.xls"), missing),
              OpenError::CannotRead)
        << "the child's own outcome comes through";
}

// A child started in advance serves the next read under the same limits, one waits at a time,
// one that died while waiting is replaced, and the import leaves one waiting for the next.
TEST(ReaderChild, AChildStartedInAdvanceServesTheNextRead) {
    EndReaderStandby();
    test::TempFolder dir;
    test::WriteSampleXls(dir.File("s.xls"));
    PrepareReaderChild(kSelf);
    const pid_t waiting = ReaderStandbyPid();
    ASSERT_GT(waiting, 0);
    PrepareReaderChild(kSelf);
    EXPECT_EQ(ReaderStandbyPid(), waiting) << "one child waits at a time";
    WorkbookModel model;
    ASSERT_EQ(ReadInChild(kSelf, "xls", dir.File("s.xls"), model), OpenError::None);
    EXPECT_EQ(model.sheets.size(), 25u);
    EXPECT_EQ(ReaderStandbyPid(), -1) << "the read took the waiting child";
    EXPECT_TRUE(NoChildLeft());

    PrepareReaderChild(kSelf);
    const pid_t killed = ReaderStandbyPid();
    ASSERT_GT(killed, 0);
    ::kill(killed, SIGKILL);
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(killed), &info, WEXITED | WNOWAIT), 0);
    WorkbookModel again;
    EXPECT_EQ(ReadInChild(kSelf, "xls", dir.File("s.xls"), again), OpenError::None)
        << "a dead waiting child is replaced";
    EXPECT_TRUE(NoChildLeft());

    // The processor limit counts from the request, however long the child waited.
    PrepareReaderChild(kSelf);
    WorkbookModel spun;
    EXPECT_EQ(ReadInChild(kSelf, "test-spin", dir.File("s.xls"), spun, {1ull << 30, 300, 60'000}),
              OpenError::Corrupt);
    EXPECT_TRUE(NoChildLeft());

    ASSERT_NE(OpenWorkbook(dir.File("s.xls")), nullptr);
    EXPECT_GT(ReaderStandbyPid(), 0) << "the import starts the next child";
    EndReaderStandby();
    EXPECT_EQ(ReaderStandbyPid(), -1);
    EXPECT_TRUE(NoChildLeft());
}

// The frames never trust a length or a position.
TEST(ChildFrames, BadStreamsFailAtOnce) {
    WorkbookModel source;
    source.sheets.push_back(
        {"s", {{0, 0, CellKind::Text, 0, 0, 0}, {1, 2, CellKind::Number, 1, 0, 5}}});
    source.texts.push_back("010");
    source.dateFormats = {false, true, false};
    source.boolFormats = {false, false, true};
    source.date1904 = true;
    std::string stream;
    FrameWriter writer(
        [](void* context, std::string_view bytes) {
            static_cast<std::string*>(context)->append(bytes);
            return true;
        },
        &stream);
    ASSERT_TRUE(writer.WriteAll(source, OpenError::None));

    // Pieces of any size, a record split anywhere (its head included) or many in one piece.
    auto feedInPieces = [](FrameReader& reader, std::string_view bytes, std::size_t first,
                           std::size_t rest) {
        bool fed = true;
        for (std::size_t at = 0, size = first; at < bytes.size() && fed; size = rest) {
            fed = reader.Feed(bytes.substr(at, size));
            at += size;
        }
        return fed;
    };
    const struct {
        std::size_t first, rest;
    } splits[] = {{stream.size(), 0}, {1, 1}, {2, 3}, {3, 7}, {5, 5}, {6, 4096}, {23, 1}};
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    for (const auto& s : splits) pieces.emplace_back(s.first, s.rest);
    for (std::size_t at = 1; at < stream.size(); ++at) pieces.emplace_back(at, stream.size());
    for (const auto& [first, rest] : pieces) {
        SCOPED_TRACE("pieces of " + std::to_string(first) + " then " + std::to_string(rest));
        WorkbookModel model;
        FrameReader reader(model);
        ASSERT_TRUE(feedInPieces(reader, stream, first, rest));
        ASSERT_TRUE(reader.Finished());
        EXPECT_EQ(reader.Outcome(), OpenError::None);
        ASSERT_EQ(model.sheets.size(), 1u);
        EXPECT_EQ(model.sheets[0].name, "s");
        ASSERT_EQ(model.sheets[0].cells.size(), 2u);
        EXPECT_EQ(model.texts.at(model.sheets[0].cells[0].text), "010");
        EXPECT_EQ(model.sheets[0].cells[1].row, 1);
        EXPECT_EQ(model.sheets[0].cells[1].col, 2);
        EXPECT_EQ(model.sheets[0].cells[1].number, 5);
        EXPECT_EQ(model.sheets[0].cells[1].xf, 1u) << "the cell keeps its own format";
        EXPECT_EQ(model.dateFormats, source.dateFormats);
        EXPECT_EQ(model.boolFormats, source.boolFormats);
        EXPECT_TRUE(model.date1904);
        EXPECT_FALSE(reader.Feed("H")) << "a byte after the end, in a piece of its own";
    }
    const std::size_t header = 5 + 18;
    // An end record of success: the cases below fail before it or because of what precedes it.
    const std::string kEnd("E\x01\0\0\0\0", 6);
    auto withCell = [&](std::string payload) {
        std::string s = stream.substr(0, header) + std::string("S\x01\0\0\0s", 6) + "C";
        const auto n = static_cast<std::uint32_t>(payload.size());
        for (int i = 0; i < 4; ++i) s += static_cast<char>((n >> (8 * i)) & 0xFF);
        return s + payload;
    };
    std::string farRow(21, '\0');
    farRow[3] = '\x7f';  // a row far below the sheet's last
    std::string badKind(21, '\0');
    badKind[12] = 9;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no header", stream.substr(header)},
        {"length past the bound", stream.substr(0, header) + std::string("S\xff\xff\xff\x7f", 5)},
        {"unknown record", stream.substr(0, header) + std::string("Q\0\0\0\0", 5)},
        {"cell before a sheet",
         stream.substr(0, header) + std::string("C\x15\0\0\0", 5) + std::string(21, '\0')},
        {"row outside the sheet", withCell(farRow)},
        {"unknown cell kind", withCell(badKind)},
        {"short cell", withCell(std::string(8, '\0'))},
        {"bytes after the end", stream + "H"},
        {"formats after a sheet", stream.substr(0, header) + std::string("S\x01\0\0\0s", 6) +
                                      std::string("F\x01\0\0\0\0", 6) + kEnd},
        {"a second formats record", stream.substr(0, header) + std::string("F\x01\0\0\0\0", 6) +
                                        std::string("F\x01\0\0\0\0", 6) + kEnd},
        {"a format flag of no meaning",
         stream.substr(0, header) + std::string("F\x02\0\0\0\0\x04", 7) + kEnd},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {c.bytes.size(), std::size_t{1}, std::size_t{4}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            WorkbookModel model;
            FrameReader reader(model);
            const bool accepted = feedInPieces(reader, c.bytes, piece, piece) && reader.Finished();
            EXPECT_FALSE(accepted);
        }
    }
    WorkbookModel model;
    model.maxCells = 1;
    FrameReader reader(model);
    EXPECT_FALSE(reader.Feed(stream)) << "more cells than the limit";
}

}  // namespace
}  // namespace pellora::workbook
