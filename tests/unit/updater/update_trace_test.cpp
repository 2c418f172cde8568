// The update trace: a transfer from an update host that does not answer writes why.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "platform/curl_http_client.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"
#include "updater/http_update_transport.h"

namespace pellora::updater {
namespace {

// A loopback port on which nothing listens (bound once, then released).
int ClosedPort() {
    // The zeroed address has port 0, so bind lets the kernel choose a free loopback port, and
    // getsockname reads back which one it chose; closing the socket leaves that port with no
    // listener.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    ::close(fd);
    // sin_port is stored in network byte order, so ntohs turns it into the host-order number the
    // transport and the expected trace text use.
    return ntohs(address.sin_port);
}

TEST(UpdateTrace, AnUnreachableHostWritesEveryFailedTransfer) {
    // The capture starts before any transfer, so every line written under "update" during the test
    // is collected.
    test::TraceCapture capture("update");
    const int port = ClosedPort();
    CurlHttpClient http;
    HttpUpdateTransport transport(http, "127.0.0.1", port);
    // The gateway read must fail, and its trace line must name the exact host and port and report
    // status 0 for a host that never answered.
    EXPECT_FALSE(transport.FetchGateway().ok);
    const std::string address = "127.0.0.1:" + std::to_string(port);
    EXPECT_TRUE(
        capture.HasLine({"pellora update: gateway read from " + address, "failed: HTTP status 0"}))
        << capture.Text();

    test::TempFolder folder;
    // The flag stays false, so each failure below comes from the closed port, not from
    // cancellation.
    const std::atomic<bool> cancel{false};
    // O_EXCL demands a new file, so the download target starts empty and is readable and writable
    // only by its owner.
    const int fd = ::open(folder.File("client.new").c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(transport.DownloadClient(fd, 1 << 20, {}, cancel));
    ::close(fd);
    EXPECT_TRUE(capture.HasLine(
        {"pellora update: download of /nologo/pellora.exe from " + address, "HTTP status 0"}))
        << capture.Text();
    EXPECT_FALSE(transport.FetchSignature(cancel));
    EXPECT_TRUE(capture.HasLine(
        {"pellora update: download of /nologo/pellora.exe.sig from " + address, "HTTP status 0"}))
        << capture.Text();
    // Only the update channel was asked for.
    EXPECT_EQ(capture.Text().find("pellora http:"), std::string::npos);
}

}  // namespace
}  // namespace pellora::updater
