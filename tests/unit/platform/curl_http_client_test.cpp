// The libcurl backend of HttpClient against the simulator: every request goes out as the
// libcurl routines send it.
#include "platform/curl_http_client.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/http_form_post.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::FromHex;
using test::SimProcess;

// Returns the value of the first logged header whose name equals name exactly, so case matters;
// each entry of "headers" is a [name, value] pair. Gives an empty string when no pair matches.
std::string Header(const Json::Value& entry, const std::string& name) {
    for (const Json::Value& pair : entry["headers"]) {
        if (pair[0].asString() == name) return pair[1].asString();
    }
    return {};
}

TEST(CurlHttpClient, PostsTheFieldsInOrderAsOneMultipartBody) {
    SimProcess sim;
    test::TempFolder folder;
    // The bytes hold a NUL, so the length 15 is passed explicitly; a plain char pointer
    // constructor would stop at the NUL.
    const std::string path = folder.Write("a.jpg", std::string("\xFF\xD8 jpeg \0 bytes", 15));
    const FormPostRequest request{
        "SMS",
        sim.host(),
        sim.webPort(),
        "/setmmsmsg.jsp",
        {FormField::Text("m_id", "testuser"), FormField::Text("title", "t"),
         FormField::Text("data", "d"), FormField::File("img1", "testuser_1_1.jpg", path)}};
    CurlHttpClient http;
    const FormPostResult result = http.PostForm(request);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.status, 200);

    // The same parts through the form post itself: the same body.
    CHttpFormPost post;
    ASSERT_EQ(post.AddField("m_id", "testuser"), 0);
    ASSERT_EQ(post.AddField("title", "t"), 0);
    ASSERT_EQ(post.AddField("data", "d"), 0);
    ASSERT_EQ(post.AddFile("img1", "testuser_1_1.jpg", path), 0);
    std::string body;
    ASSERT_EQ(post.BuildBody(body), 0);
    // Exactly one logged request means PostForm reached the server once for the whole form.
    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["target"].asString(), "/setmmsmsg.jsp");
    EXPECT_EQ(Header(requests[0], "User-Agent"), "SMS");
    EXPECT_EQ(FromHex(requests[0]["body_hex"].asString()), body);
}

TEST(CurlHttpClient, APostStopsAtItsFirstFailingStep) {
    // The fault makes the simulator answer requests for setsmsmsg.jsp with status 500.
    SimProcess sim(test::WithFaults({"http500=setsmsmsg.jsp"}));
    CurlHttpClient http;
    struct Case {
        const char* name;
        FormPostRequest request;
        int code;
        long status;
        // logEntries returns every request since the simulator started, so sent is a running total
        // across the cases in array order. It is 0, 0, then 1, because only the third case reaches
        // the server.
        std::size_t sent;  // requests the server saw so far
    };
    const Case cases[] = {
        {"missing file",
         {"SMS",
          sim.host(),
          sim.webPort(),
          "/setmmsmsg.jsp",
          {FormField::Text("m_id", "testuser"), FormField::File("img1", "x.jpg", "/no/such.jpg")}},
         post_error::kFileNotFound,
         0,
         0},
        {"no host",
         {"SMS", "", sim.webPort(), "/setsmsmsg.jsp", {}},
         post_error::kInvalidParameter,
         0,
         0},
        {"error status",
         {"SMS",
          sim.host(),
          sim.webPort(),
          "/setsmsmsg.jsp",
          {FormField::Text("m_id", "testuser"), FormField::Text("data", "x")}},
         post_error::kHttpStatus,
         500,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases fail before any request goes out: a file that does not exist, and an
        // empty host.
        const FormPostResult result = http.PostForm(c.request);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(sim.logEntries("http", "request").size(), c.sent);
    }
}

TEST(CurlHttpClient, ReadsPagesAndDownloadsWithTheirAgents) {
    SimProcess sim;
    CurlHttpClient http;
    std::string reply;
    const HttpGetResult page = http.ReadPage(
        {sim.host(), sim.webPort(), "Rcvcallbackview.jsp?mode=stat_acc&cid=testuser", 2048}, reply);
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(reply, "0212345678|01011112222|0317654321");

    test::TempFolder folder;
    DownloadRequest download;
    download.host = sim.host();
    download.port = sim.webPort();
    download.target = "/fileSave/missing.jpg";
    download.path = folder.File("missing.jpg");
    download.userAgent = "Web";
    // A 404 reply counts as a failed download that carries its status, and it must leave no file
    // at the target path.
    const DownloadResult result = http.Download(download);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    EXPECT_FALSE(std::filesystem::exists(download.path));

    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 2u);
    // The page request names no agent and goes out as "HTTP". The download sends the userAgent it
    // set.
    EXPECT_EQ(Header(requests[0], "User-Agent"), "HTTP");
    EXPECT_EQ(Header(requests[1], "User-Agent"), "Web");
    EXPECT_EQ(requests[1]["target"].asString(), "/fileSave/missing.jpg");
}

}  // namespace
}  // namespace pellora
