// The http trace: every failed request writes why (curl code, HTTP status), and never what was
// sent.
#include <gtest/gtest.h>

#include <string>

#include "local_http_server.h"
#include "platform/curl_http_client.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"

namespace pellora {
namespace {

using test::LocalHttpServer;

// Each request to a server built with this responder gets the given status and a short body, so a
// test controls only what status the client sees.
LocalHttpServer::Responder Status(int status) {
    return [status](const std::string&) { return LocalHttpServer::Reply(status, "<html/>"); };
}

TEST(HttpTrace, ARefusedConnectionWritesTheCurlCode) {
    test::TraceCapture capture("http");
    // Nothing listens on this port, so the connect is refused before any HTTP exchange.
    const int port = test::UnusedPort();
    CurlHttpClient http;
    std::string reply;
    EXPECT_FALSE(
        http.ReadPage({"127.0.0.1", port, "ClientStatview.jsp?mode=stat_acc&cid=u1", 2048}, reply)
            .ok);
    const std::string address = "127.0.0.1:" + std::to_string(port);
    // The line must carry host:port and the path without its query, "no response", status 0 and a
    // curl code, with the code's text after the parenthesis.
    EXPECT_TRUE(capture.HasLine({"pellora http: GET " + address + "/ClientStatview.jsp failed",
                                 "no response", "HTTP status 0", "curl 7 ("}))
        << capture.Text();
    // The query (the user and any numbers in it) stays out.
    EXPECT_EQ(capture.Text().find("cid=u1"), std::string::npos);
}

TEST(HttpTrace, AnErrorStatusWritesTheStatus) {
    LocalHttpServer server(Status(500));
    test::TraceCapture capture("http");
    CurlHttpClient http;
    std::string reply;
    EXPECT_FALSE(http.ReadPage({"127.0.0.1", server.port(), "x.jsp", 4096}, reply).ok);
    // The transfer itself worked, so the curl code is 0 and the failure comes from the server's
    // 500 alone.
    EXPECT_TRUE(capture.HasLine(
        {"GET 127.0.0.1:", "/x.jsp failed: error status", "HTTP status 500", "curl 0 ("}))
        << capture.Text();

    // A download that gets the same 500 must also log its target and the status.
    test::TempFolder folder;
    DownloadRequest download;
    download.host = "127.0.0.1";
    download.port = server.port();
    download.target = "/fileSave/a.jpg";
    download.path = folder.File("a.jpg");
    EXPECT_FALSE(http.Download(download).ok);
    EXPECT_TRUE(capture.HasLine({"/fileSave/a.jpg failed: HTTP status 500"})) << capture.Text();
}

TEST(HttpTrace, AFailedPostNamesThePathButNoneOfItsParts) {
    LocalHttpServer server(Status(500));
    // The capture is taken under "all" rather than "http", so the absence checks below cover more
    // than the http lines.
    test::TraceCapture capture("all");
    const std::string secret = "pw-Secret-77";
    const std::string body = "message body 01099998888";
    CurlHttpClient http;
    const FormPostResult result =
        http.PostForm({"SMS",
                       "127.0.0.1",
                       server.port(),
                       "/setsmsmsg.jsp",
                       {FormField::Text("m_id", "u1"), FormField::Text("passwd", secret),
                        FormField::Text("data", body)}});
    EXPECT_NE(result.code, 0);
    // The form reached the server exactly once, so the logged failure concerns a request that was
    // really sent.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(capture.HasLine(
        {"POST 127.0.0.1:", "/setsmsmsg.jsp failed: error status", "HTTP status 500"}))
        << capture.Text();
    // No field value may appear anywhere in the text: not the password, not the message body, and
    // not the number inside it.
    EXPECT_EQ(capture.Text().find(secret), std::string::npos);
    EXPECT_EQ(capture.Text().find("message body"), std::string::npos);
    EXPECT_EQ(capture.Text().find("01099998888"), std::string::npos);

    // Switched off, nothing is written.
    {
        // With an empty setting, even a failing post with no fields writes nothing.
        test::TraceCapture off("");
        EXPECT_NE(http.PostForm({"SMS", "127.0.0.1", server.port(), "/setsmsmsg.jsp", {}}).code, 0);
        EXPECT_EQ(off.Text(), "");
    }
}

}  // namespace
}  // namespace pellora
