// The update host's three requests through the HTTP client seam: the gateway page, the
// signature (binary, in memory, bounded) and the client download into the updater's own file.
#include "updater/http_update_transport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "tests/support/scripted_http_client.h"
#include "tests/support/temp_folder.h"
#include "updater/gateway_reply.h"
#include "updater/update_files.h"

namespace pellora::updater {
namespace {

// Every status gives exactly one gateway page request to the constructor's host and port, read as
// Bars with a read size of kGatewayReplyLimit, the same 255-byte cut the reply splitter applies.
// ok is set for 2xx only: 200 and 204 pass, while a redirect, an error page and status 0 fail, and
// the status itself is passed through unchanged.
TEST(HttpUpdateTransport, TheGatewayPageIsReadWithItsPieceSizeAndNeedsA2xx) {
    const struct {
        long status;
        bool ok;
    } cases[] = {{200, true}, {204, true}, {302, false}, {404, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        test::ScriptedHttpClient http;
        http.AnswerPage(kGatewayPage, "1.0.6|123", c.status);
        HttpUpdateTransport transport(http, "update.example", 8080);
        const GatewayAnswer answer = transport.FetchGateway();
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.status, c.status);
        ASSERT_EQ(http.Pages().size(), 1u);
        const PageRequest page = http.Pages()[0];
        EXPECT_EQ(page.host, "update.example");
        EXPECT_EQ(page.port, 8080);
        EXPECT_EQ(page.target, kGatewayPage);
        EXPECT_EQ(page.readSize, kGatewayReplyLimit);
        EXPECT_EQ(page.kind, PageKind::Bars);
    }
}

TEST(HttpUpdateTransport, TheSignatureIsKeptWholeInMemoryUpToItsBound) {
    // Zero bytes around one 's' show that the signature is kept as binary: the fetched string must
    // equal the body byte for byte, NULs included.
    std::string zeros(64, '\0');
    zeros[10] = 's';
    const struct {
        const char* name;
        std::string body;
        long status;
        bool fetched;
    } cases[] = {
        {"with zero bytes", zeros, 200, true},
        {"at the bound", std::string(kSignatureLimit, 'b'), 200, true},
        {"one past the bound", std::string(kSignatureLimit + 1, 'b'), 200, false},
        {"error page", "not found", 404, false},
        {"redirect", std::string(64, 'r'), 301, false},
        {"no answer", "", 0, false},
    };
    // A body of exactly kSignatureLimit bytes is fetched and one byte more is refused, and any
    // non-2xx status, 0 included, gives no value. Every case still makes exactly one Bytes page
    // request bounded by kSignatureLimit and no download.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedHttpClient http;
        http.AnswerPage(kSignatureTarget, c.body, c.status);
        HttpUpdateTransport transport(http, "update.example", 80);
        const std::atomic<bool> cancel{false};
        const auto signature = transport.FetchSignature(cancel);
        ASSERT_EQ(signature.has_value(), c.fetched);
        if (c.fetched) {
            EXPECT_EQ(*signature, c.body);
        }
        ASSERT_EQ(http.Pages().size(), 1u);
        EXPECT_EQ(http.Pages()[0].target, kSignatureTarget);
        EXPECT_EQ(http.Pages()[0].kind, PageKind::Bytes);
        EXPECT_EQ(http.Pages()[0].maxBytes, kSignatureLimit);
        EXPECT_TRUE(http.Downloads().empty());  // no file on the way
    }
}

TEST(HttpUpdateTransport, TheClientGoesIntoTheOpenFileUnderTheBound) {
    test::TempFolder folder;
    test::ScriptedHttpClient http;
    http.AnswerDownload(kDownloadTarget, "client bytes");
    HttpUpdateTransport transport(http, "update.example", 80);
    const int fd = ::open(folder.File("mine").c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    const std::atomic<bool> cancel{false};
    std::uint64_t seen = 0;
    // The progress sink is called with the bytes received so far, here the 12 bytes of "client
    // bytes", and the file holds exactly what was sent.
    EXPECT_TRUE(transport.DownloadClient(
        fd, 1000, [&seen](std::uint64_t received) { seen = received; }, cancel));
    ::close(fd);
    EXPECT_EQ(test::ReadAll(folder.File("mine")), "client bytes");
    EXPECT_EQ(seen, 12u);
    ASSERT_EQ(http.Downloads().size(), 1u);
    const DownloadRequest download = http.Downloads()[0];
    EXPECT_EQ(download.target, kDownloadTarget);
    EXPECT_EQ(download.fd, fd);
    EXPECT_EQ(download.maxBytes, 1000u);
    // The request carries this very flag's address, so setting it during the transfer reaches the
    // HTTP client without going through a copy.
    EXPECT_EQ(download.cancel, &cancel);
    EXPECT_TRUE(http.Pages().empty());
}

}  // namespace
}  // namespace pellora::updater
