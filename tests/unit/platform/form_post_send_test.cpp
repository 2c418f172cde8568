/*
 * Drives CHttpFormPost against a LocalHttpServer that records each raw request and answers with a
 * canned status and body. Each test follows the same order: Connect, then AddField or AddFile,
 * then Send. It then checks the recorded requests, the status written back, and whether Parts()
 * was emptied. A success clears the parts. An error status, no server, a server that closes
 * without answering, and a file changed after AddFile each leave the parts in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "local_http_server.h"
#include "platform/http_form_post.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::HeaderLines;
using test::LocalHttpServer;
using test::RequestBody;
using test::RequestLine;

// Builds a responder that ignores the request text and answers every request with the same status
// and body; the lambda holds its own copies of both.
LocalHttpServer::Responder Answer(int status, const std::string& body) {
    return [status, body](const std::string&) { return LocalHttpServer::Reply(status, body); };
}

TEST(FormPostSend, PostsTheExactRequestAndClearsThePartsOnSuccess) {
    LocalHttpServer server(Answer(200, "OK|saved"));
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", "127.0.0.1", server.port()), 0);
    ASSERT_EQ(post.AddField("m_id", "user1"), 0);
    // The value holds literal backslashes and a quote, and the expected body shows they go out
    // unchanged, with no unescaping or added escapes.
    ASSERT_EQ(post.AddField("data", "a\\\\b\\'c"), 0);
    long status = 0;
    std::string reply;
    // The target has no leading slash, yet the request line below carries "/setsmsmsg.jsp".
    ASSERT_EQ(post.Send("setsmsmsg.jsp", &status, &reply), 0);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(reply, "OK|saved");
    EXPECT_TRUE(post.Parts().empty());

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // Each field is a delimiter line (two dashes plus the boundary), a Content-Disposition header,
    // a blank line and the value; the closing delimiter adds two more dashes.
    const std::string expectedBody =
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"m_id\"\r\n"
        "\r\n"
        "user1\r\n"
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"data\"\r\n"
        "\r\n"
        "a\\\\b\\'c\r\n"
        "----XJ-MPFD-BOUNDARY--\r\n";
    EXPECT_EQ(RequestLine(requests[0]), "POST /setsmsmsg.jsp HTTP/1.1");
    EXPECT_EQ(RequestBody(requests[0]), expectedBody);
    std::vector<std::string> headers = HeaderLines(requests[0]);
    // Sorted so only the set of headers is compared, not their order; exactly four go out, with
    // Content-Length counting the body's bytes.
    std::sort(headers.begin(), headers.end());
    const std::vector<std::string> expectedHeaders = {
        "Content-Length: " + std::to_string(expectedBody.size()),
        "Content-Type: multipart/form-data; boundary=--XJ-MPFD-BOUNDARY",
        "Host: 127.0.0.1:" + std::to_string(server.port()),
        "User-Agent: SMS",
    };
    EXPECT_EQ(headers, expectedHeaders);
}

TEST(FormPostSend, ConnectionIsReusedForASecondPost) {
    LocalHttpServer server(Answer(200, ""));
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", "127.0.0.1", server.port()), 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(post.AddField("m_id", "user" + std::to_string(i)), 0);
        ASSERT_EQ(post.Send("/p.jsp"), 0);
    }
    ASSERT_EQ(server.requests().size(), 2u);
    // The second request carries only the second field, which shows that the first Send emptied
    // the parts.
    EXPECT_NE(server.requests()[1].find("user1"), std::string::npos);
    EXPECT_EQ(server.requests()[1].find("user0"), std::string::npos);
}

TEST(FormPostSend, ErrorStatusFailsAndKeepsTheParts) {
    LocalHttpServer server(Answer(500, "boom"));
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", "127.0.0.1", server.port()), 0);
    ASSERT_EQ(post.AddField("m_id", "user1"), 0);
    long status = 0;
    // On a 500 the status is still written back, and the error is kHttpStatus rather than a
    // connection failure.
    EXPECT_EQ(post.Send("/setsmsmsg.jsp", &status), post_error::kHttpStatus);
    EXPECT_EQ(status, 500);
    EXPECT_EQ(post.Parts().size(), 1u);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(FormPostSend, NoServerFailsAndKeepsTheParts) {
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", "127.0.0.1", test::UnusedPort()), 0);
    ASSERT_EQ(post.AddField("m_id", "user1"), 0);
    long status = -1;
    EXPECT_EQ(post.Send("/setsmsmsg.jsp", &status), post_error::kCannotConnect);
    EXPECT_EQ(status, -1) << "no status without a response";
    EXPECT_EQ(post.Parts().size(), 1u);
}

TEST(FormPostSend, ServerThatClosesWithoutAnswerFails) {
    // An empty CannedReply makes the server close without writing anything; Send reports this with
    // the same code as no server at all.
    LocalHttpServer server([](const std::string&) { return test::CannedReply{}; });
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", "127.0.0.1", server.port()), 0);
    ASSERT_EQ(post.AddField("m_id", "user1"), 0);
    EXPECT_EQ(post.Send("/setsmsmsg.jsp"), post_error::kCannotConnect);
    EXPECT_EQ(post.Parts().size(), 1u);
}

TEST(FormPostSend, FileThatGrewAfterAddFilePostsNothing) {
    test::TempFolder folder;
    LocalHttpServer server(Answer(200, ""));
    const std::string path = folder.Write("a.jpg", "abc");
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", "127.0.0.1", server.port()), 0);
    ASSERT_EQ(post.AddField("m_id", "user1"), 0);
    ASSERT_EQ(post.AddFile("img1", "a.jpg", path), 0);
    // Rewriting the file to four bytes after AddFile saw three makes Send refuse with
    // kInternalError, and no request reaches the server.
    folder.Write("a.jpg", "abcd");
    EXPECT_EQ(post.Send("/setmmsmsg.jsp"), post_error::kInternalError);
    EXPECT_EQ(post.Parts().size(), 2u);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace pellora
