/*
 * Exercises HttpGet, which sends a GET for a target to a host and port and fills a caller's reply
 * string, against a LocalHttpServer that records each raw request. HttpGetResult reports ok, the
 * status and whether the reply was truncated. The tests cover the request line and headers, how
 * the target is normalized and percent-encoded, hosts refused before connecting, failures and the
 * read size argument. The page kind chooses the size rule: by default a reply is cut at
 * kHttpReplyCap and flagged, Json pages may run to kHttpJsonReplyCap and fail past it, and Bytes
 * pages keep zero bytes up to a caller's bound.
 */
#include "platform/http_get.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "local_http_server.h"

namespace pellora {
namespace {

using test::CannedReply;
using test::HeaderLines;
using test::LocalHttpServer;
using test::RequestLine;

// Replies with a fixed status and body to any request.
LocalHttpServer::Responder Answer(int status, const std::string& body) {
    return [status, body](const std::string&) { return LocalHttpServer::Reply(status, body); };
}

TEST(HttpGet, SendsAPlainGetWithTheClassicHeaders) {
    LocalHttpServer server(Answer(200, "12,000|20|50|200|600|240|60"));
    // Starting the reply as "stale" shows it is replaced, not appended to.
    std::string reply = "stale";
    const HttpGetResult result = HttpGet("127.0.0.1", "ClientStatview.jsp?mode=stat_acc&cid=user1",
                                         reply, 2048, server.port());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(reply, "12,000|20|50|200|600|240|60");

    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(RequestLine(request), "GET /ClientStatview.jsp?mode=stat_acc&cid=user1 HTTP/1.1");
    std::vector<std::string> headers = HeaderLines(request);
    std::sort(headers.begin(), headers.end());
    const std::vector<std::string> expected = {
        "Accept: */*", "Host: 127.0.0.1:" + std::to_string(server.port()), "User-Agent: HTTP"};
    EXPECT_EQ(headers, expected);
}

TEST(HttpGet, TargetGoesOutWithOneSlashAndNoRawControlBytes) {
    LocalHttpServer server(Answer(200, ""));
    // A doubled leading slash collapses to one. Space and CR LF become %20, %0D and %0A, so they
    // cannot end the request line. High bytes and '#' are percent-encoded, so the fragment is sent
    // to the server. A valid escape such as %41 stays, a '%' without two hex digits after it
    // becomes %25, and "../" is left as is.
    const std::pair<std::string, std::string> cases[] = {
        {"//getsmsmsg.jsp?cid=a", "GET /getsmsmsg.jsp?cid=a HTTP/1.1"},
        {"/x?cid=a b\r\nX-Evil: 1", "GET /x?cid=a%20b%0D%0AX-Evil:%201 HTTP/1.1"},
        {"x?cid=\xC8\xAB#frag", "GET /x?cid=%C8%AB%23frag HTTP/1.1"},
        {"/a/../b?c=%41&d=100%&e=%4", "GET /a/../b?c=%41&d=100%25&e=%254 HTTP/1.1"},
    };
    for (const auto& [object, line] : cases) {
        SCOPED_TRACE(object);
        std::string reply;
        EXPECT_TRUE(HttpGet("127.0.0.1", object, reply, 4096, server.port()).ok);
    }
    const std::vector<std::string> requests = server.requests();
    // One server serves every case, so request i lines up with case i.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(RequestLine(requests[i]), cases[i].second);
    }
}

TEST(HttpGet, HostThatWouldChangeTheAddressIsNotUsed) {
    LocalHttpServer server(Answer(200, "page"));
    const std::string port = std::to_string(server.port());
    for (const std::string& host :
         {"127.0.0.1:" + port + "/x", std::string("user@127.0.0.1"), std::string()}) {
        std::string reply;
        EXPECT_FALSE(HttpGet(host, "x.jsp", reply, 4096, server.port()).ok) << host;
    }
    // No request reached the server, so the refusal happens before connecting.
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpGet, ErrorStatusFailsButKeepsTheErrorPage) {
    LocalHttpServer server(Answer(404, "<html>not here</html>"));
    std::string reply;
    const HttpGetResult result = HttpGet("127.0.0.1", "nothing.jsp", reply, 4096, server.port());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    // The error page's body is still handed back even though ok is false.
    EXPECT_EQ(reply, "<html>not here</html>");
}

TEST(HttpGet, NoServerFailsWithAnEmptyReply) {
    std::string reply = "stale";
    const HttpGetResult result =
        HttpGet("127.0.0.1", "ClientStatview.jsp", reply, 2048, test::UnusedPort());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    // The stale reply is cleared even though nothing was received.
    EXPECT_TRUE(reply.empty());
}

TEST(HttpGet, ReplyCutShortOfItsLengthFails) {
    LocalHttpServer server([](const std::string&) {
        CannedReply reply;
        reply.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part";
        return reply;
    });
    std::string reply;
    // Content-Length promises 100 bytes, but only 9 arrive before the close, so the read fails.
    EXPECT_FALSE(HttpGet("127.0.0.1", "x.jsp", reply, 4096, server.port()).ok);
}

TEST(HttpGet, LongReplyIsReadWholeAcrossManyReads) {
    std::string body;
    for (int i = 0; body.size() < 70000; ++i) body += std::to_string(i) + "|";
    LocalHttpServer server([body](const std::string&) {
        CannedReply reply = LocalHttpServer::Reply(200, body);
        reply.pieceDelay = std::chrono::milliseconds(1);
        return reply;
    });
    // Each read size must yield the same body of 70000-plus bytes, which arrives in delayed
    // pieces, so the loop has to keep reading until the body ends.
    for (std::size_t readSize : {std::size_t{1024}, std::size_t{2048}, std::size_t{8192}}) {
        SCOPED_TRACE(::testing::Message() << "read size " << readSize);
        std::string reply;
        const HttpGetResult result = HttpGet("127.0.0.1", "x.jsp", reply, readSize, server.port());
        EXPECT_TRUE(result.ok);
        EXPECT_FALSE(result.truncated);
        EXPECT_EQ(reply, body) << readSize;
    }
}

TEST(HttpGet, ReplyPastTheCapIsCutThereAndFlagged) {
    // The body is 17 bytes past 3 MiB, longer than the cap, and its repeating alphabet lets the
    // kept prefix be compared exactly.
    std::string body(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    LocalHttpServer server(
        [body](const std::string&) { return LocalHttpServer::Reply(200, body); });
    std::string reply;
    const HttpGetResult result = HttpGet("127.0.0.1", "big.jsp", reply, 2048, server.port());
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.truncated);
    // The cut still counts as ok; truncated is the only sign of it.
    EXPECT_EQ(reply.size(), kHttpReplyCap);
    EXPECT_EQ(reply, body.substr(0, kHttpReplyCap));
}

TEST(HttpGet, ReplyOfExactlyTheCapIsNotFlagged) {
    const std::string body(kHttpReplyCap, 'x');
    LocalHttpServer server(
        [body](const std::string&) { return LocalHttpServer::Reply(200, body); });
    std::string reply;
    const HttpGetResult result = HttpGet("127.0.0.1", "big.jsp", reply, 4096, server.port());
    EXPECT_TRUE(result.ok);
    // Reaching the cap exactly is not a cut, so truncated stays false.
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(reply.size(), kHttpReplyCap);
}

// A JSON page has its own, larger bound: a reply past the "|" pages' bound is read whole, and
// one past its own bound fails the read and leaves nothing to parse.
TEST(HttpGet, JsonPagesReadPastTheBarBoundAndFailPastTheirOwn) {
    struct Case {
        const char* name;
        std::size_t size;
        bool ok;
    };
    const Case cases[] = {
        {"a 3 MiB document", 3 * 1024 * 1024 + 5, true},
        {"exactly the JSON bound", kHttpJsonReplyCap, true},
        {"one byte past the JSON bound", kHttpJsonReplyCap + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body(c.size, 'j');
        // The opening '[' makes the body start like a JSON array.
        body.front() = '[';
        LocalHttpServer server(
            [&body](const std::string&) { return LocalHttpServer::Reply(200, body); });
        std::string reply = "stale";
        const HttpGetResult result =
            HttpGet("127.0.0.1", "getaddrdata.jsp", reply, 4096, server.port(), PageKind::Json);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.truncated, !c.ok);
        if (c.ok) {
            // == inside EXPECT_TRUE keeps a mismatch from printing megabytes of text; only the
            // size is streamed.
            EXPECT_TRUE(reply == body) << reply.size();
        } else {
            // Past the JSON bound the stale reply is cleared rather than left partly filled.
            EXPECT_TRUE(reply.empty()) << reply.size();
        }
    }
}

TEST(HttpGet, ABinaryPageKeepsEveryByteUpToItsBoundAndFailsPastIt) {
    // The 15 bytes hold zero bytes at the start, in the middle and at the end, which the default
    // page kind would cut at.
    const std::string bytes("\0sig\0\0nature\xFF\0", 15);
    struct Case {
        const char* name;
        std::string body;
        std::size_t bound;
        bool ok;
    };
    const Case cases[] = {
        {"zero bytes kept", bytes, 64, true},
        {"exactly the bound", bytes, bytes.size(), true},
        {"one byte past the bound", bytes, bytes.size() - 1, false},
        {"empty", "", 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(Answer(200, c.body));
        std::string reply = "stale";
        // A read size of 1 feeds the body one byte at a time; the last argument is this page's
        // byte bound.
        const HttpGetResult result = HttpGet("127.0.0.1", "nologo/pellora.exe.sig", reply, 1,
                                             server.port(), PageKind::Bytes, c.bound);
        EXPECT_EQ(result.ok, c.ok);
        // One byte past the bound sets truncated and fails, leaving the reply empty.
        EXPECT_EQ(result.truncated, !c.ok);
        EXPECT_EQ(reply, c.ok ? c.body : std::string());
    }
}

TEST(HttpGet, EachReadKeepsOnlyItsTextBeforeAZeroByte) {
    // Pieces of 4: "ab\0c" gives "ab", "defg" all of it, "\0\0hi" nothing, "jk" all of it.
    const std::string body("ab\0cdefg\0\0hijk", 14);
    LocalHttpServer server(
        [body](const std::string&) { return LocalHttpServer::Reply(200, body); });
    struct Case {
        std::size_t readSize;
        std::string expected;
    };
    const Case cases[] = {
        {4, "abdefgjk"},
        {1, std::string("abcdefghijk")},
        {6, "abfgjk"},  // "ab\0cde" gives "ab", "fg\0\0hi" "fg", "jk" all of it
        {4096, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "read size " << c.readSize);
        std::string reply;
        EXPECT_TRUE(HttpGet("127.0.0.1", "z.jsp", reply, c.readSize, server.port()).ok);
        EXPECT_EQ(reply, c.expected) << "read size " << c.readSize;
    }
}

}  // namespace
}  // namespace pellora
