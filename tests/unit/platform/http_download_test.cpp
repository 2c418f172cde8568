/*
 * Exercises HttpDownload, which fetches a target into a file it creates at a path, and
 * HttpDownloadInto, which writes into a descriptor the caller opened. A LocalHttpServer serves raw
 * canned replies, optionally in delayed pieces or held open, and records each request. The tests
 * check the result's ok, status, received and error fields, as well as the progress callback's
 * (received, total) calls, the cancel flag and the optional size bound. For the path form, every
 * failure leaves nothing new at the path. An entry already there makes creation fail without being
 * followed, overwritten or removed.
 */
#include "platform/http_download.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "local_http_server.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::CannedReply;
using test::LocalHttpServer;

// Fills size bytes with a position-dependent pattern so that a lost, repeated or moved byte
// changes the content; for example, byte 1 is 7 and byte 251 is (1757 + 1) & 0xFF = 222.
std::string Payload(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

/// A server that answers every request with the raw bytes.
LocalHttpServer::Responder Answers(const std::string& bytes) {
    // The bytes go out exactly as given, with no status line or headers added, so a case can send
    // a malformed reply, a wrong length or nothing at all.
    return [bytes](const std::string&) {
        CannedReply reply;
        reply.bytes = bytes;
        return reply;
    };
}

TEST(HttpDownload, WritesTheWholeBodyAndReportsProgress) {
    const std::string body = Payload(300000);
    LocalHttpServer server([body](const std::string&) {
        CannedReply reply = LocalHttpServer::Reply(200, body);
        // The 1 ms gap between pieces spreads the body over many reads, so the callback is called
        // more than once.
        reply.pieceDelay = std::chrono::milliseconds(1);
        return reply;
    });
    test::TempFolder folder;
    const std::string path = folder.File("pellora.tmp");
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    const DownloadResult result =
        HttpDownload("127.0.0.1", server.port(), "nologo/pellora.exe", path,
                     [&calls](std::uint64_t received, std::uint64_t total) {
                         calls.emplace_back(received, total);
                     });
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.received, body.size());
    EXPECT_EQ(test::ReadAll(path), body);
    ASSERT_FALSE(calls.empty());
    // The last progress call reports the whole body, with the total equal to it.
    EXPECT_EQ(calls.back(), std::make_pair(std::uint64_t{body.size()}, std::uint64_t{body.size()}));
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LE(calls[i - 1].first, calls[i].first);
    ASSERT_EQ(server.requests().size(), 1u);
    // The target was given without a leading slash; the request line gets one.
    EXPECT_EQ(test::RequestLine(server.requests()[0]), "GET /nologo/pellora.exe HTTP/1.1");
}

TEST(HttpDownload, FailuresLeaveNoFile) {
    struct Case {
        const char* what;
        std::string reply;
    };
    // Covers two error statuses, a redirect (which counts as a failure), a body of 11 bytes
    // against a Content-Length of 5000, and a close with no reply; each must fail with a message
    // and leave no file.
    const Case cases[] = {
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"},
        {"server error", "HTTP/1.1 500 X\r\nContent-Length: 0\r\n\r\n"},
        {"redirect", "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n"},
        {"short body", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nonly a part"},
        {"no answer", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(Answers(c.reply));
        test::TempFolder folder;
        const std::string path = folder.File("pellora.tmp");
        const DownloadResult result = HttpDownload("127.0.0.1", server.port(), "/x", path);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(HttpDownload, NoServerFails) {
    test::TempFolder folder;
    const std::string path = folder.File("pellora.tmp");
    const DownloadResult result = HttpDownload("127.0.0.1", test::UnusedPort(), "/x", path);
    EXPECT_FALSE(result.ok);
    // With no response at all the status stays 0, which tells a connection failure apart from an
    // HTTP error status.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(HttpDownload, CancelStopsAStalledTransferAndRemovesTheFile) {
    LocalHttpServer server([](const std::string&) {
        CannedReply reply;
        reply.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(1000, 'x');
        // Held past the stall abort: only the cancel can end this transfer as "cancelled".
        reply.hold = std::chrono::minutes(10);
        return reply;
    });
    test::TempFolder folder;
    const std::string path = folder.File("pellora.tmp");
    std::atomic<bool> cancel{false};
    const DownloadResult result = HttpDownload(
        "127.0.0.1", server.port(), "/x", path,
        [&cancel](std::uint64_t received, std::uint64_t) {
            // Raises the flag from inside the progress callback once the first bytes land, while
            // the server still holds the connection open.
            if (received > 0) cancel = true;
        },
        &cancel);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cancelled");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(HttpDownload, TheBoundCutsAnyLongerBodyAndKeepsNoFile) {
    constexpr std::uint64_t kBound = 10000;
    struct Case {
        const char* what;
        std::string reply;
        bool ok;
    };
    // exact is kBound bytes long, so each case either ends right at the bound or crosses it by at
    // least one byte.
    const std::string exact(kBound, 'b');
    // A body of exactly the bound passes whether its end comes from Content-Length or from the
    // connection closing; any length past it fails, whether announced, unannounced or chunked. In
    // the chunked case, the first chunk carries exact and the one-byte chunk after it is what
    // crosses the bound.
    const Case cases[] = {
        {"exactly the bound", "HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + exact, true},
        {"exactly the bound, no length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + exact,
         true},
        {"announced past the bound",
         "HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n" + exact + "more", false},
        {"one byte past the bound, no length",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + exact + "x", false},
        {"chunked past the bound",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2710\r\n" + exact +
             "\r\n1\r\nx\r\n0\r\n\r\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(Answers(c.reply));
        test::TempFolder folder;
        const std::string path = folder.File("pellora.tmp");
        const DownloadResult result =
            HttpDownload("127.0.0.1", server.port(), "/x", path, {}, nullptr, kBound);
        EXPECT_EQ(result.ok, c.ok) << result.error;
        // received never goes past the bound, even when the server sends more.
        EXPECT_LE(result.received, kBound);
        if (c.ok) {
            EXPECT_EQ(test::ReadAll(path), exact);
        } else {
            // The message is built from the bound the caller passed in.
            EXPECT_EQ(result.error, "larger than 10000 bytes");
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

TEST(HttpDownload, AnythingAlreadyAtThePathIsNeitherFollowedNorReused) {
    LocalHttpServer server(Answers(LocalHttpServer::Reply(200, "downloaded bytes").bytes));
    enum class Plant { File, Link, HardLink, DanglingLink };
    // Plants a regular file, a symlink and a hard link to outside, and a symlink to a file that
    // does not exist yet.
    for (const Plant plant : {Plant::File, Plant::Link, Plant::HardLink, Plant::DanglingLink}) {
        SCOPED_TRACE(static_cast<int>(plant));
        test::TempFolder folder;
        const std::string outside = folder.Write("outside", "someone else's file");
        const std::string path = folder.File("pellora.tmp");
        switch (plant) {
            case Plant::File:
                test::WriteAll(path, "someone else's file");
                break;
            case Plant::Link:
                std::filesystem::create_symlink(outside, path);
                break;
            case Plant::HardLink:
                std::filesystem::create_hard_link(outside, path);
                break;
            case Plant::DanglingLink:
                std::filesystem::create_symlink(folder.File("made-through-the-link"), path);
                break;
        }
        const DownloadResult result = HttpDownload("127.0.0.1", server.port(), "/x", path);
        EXPECT_FALSE(result.ok);
        // Each planted entry makes creation fail outright, so nothing is written through a link or
        // into the hard-linked file.
        EXPECT_NE(result.error.find("cannot create"), std::string::npos) << result.error;
        EXPECT_EQ(test::ReadAll(outside), "someone else's file");
        // The dangling link's target was not created, so the link was not followed.
        EXPECT_FALSE(std::filesystem::exists(folder.File("made-through-the-link")));
        // What was planted is still there: a failure removes only a file the download made.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    }
}

TEST(HttpDownload, IntoAnOpenFileWritesItAndLeavesItToTheCaller) {
    const std::string body = Payload(100000);
    LocalHttpServer server(Answers(LocalHttpServer::Reply(200, body).bytes));
    test::TempFolder folder;
    const std::string path = folder.File("made-by-the-caller");
    // O_EXCL makes sure the caller, not the download, created this file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    DownloadResult result = HttpDownloadInto("127.0.0.1", server.port(), "/x", fd);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.received, body.size());
    EXPECT_EQ(test::ReadAll(path), body);

    // A failed transfer leaves the file and the descriptor to the caller.
    LocalHttpServer missing(Answers(LocalHttpServer::Reply(404, "no").bytes));
    // The first download left the file offset at the end of the body; truncating and rewinding let
    // the second attempt start on an empty file.
    ASSERT_EQ(::ftruncate(fd, 0), 0);
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    result = HttpDownloadInto("127.0.0.1", missing.port(), "/x", fd);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(::fcntl(fd, F_GETFD), -1);  // still open
    // close succeeding confirms that HttpDownloadInto did not close the descriptor.
    EXPECT_EQ(::close(fd), 0);
}

TEST(HttpDownload, FileThatCannotBeCreatedFails) {
    // No server listens on that port, yet the error is about creation, so the file is opened
    // before any connection is tried.
    const DownloadResult result =
        HttpDownload("127.0.0.1", test::UnusedPort(), "/x", "/nonexistent-dir/pellora.tmp");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot create"), std::string::npos);
}

}  // namespace
}  // namespace pellora
