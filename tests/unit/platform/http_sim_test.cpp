// The web requests against the service simulator: what it logs is what went on the wire.
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/http_download.h"
#include "platform/http_form_post.h"
#include "platform/http_get.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::FromHex;
using test::SimProcess;
using test::WithFaults;

// Turns the log entry's array of [name, value] pairs into a list in logged order, so the
// comparisons below also check header order.
std::vector<std::pair<std::string, std::string>> Headers(const Json::Value& entry) {
    std::vector<std::pair<std::string, std::string>> headers;
    for (const Json::Value& pair : entry["headers"]) {
        headers.emplace_back(pair[0].asString(), pair[1].asString());
    }
    return headers;
}

TEST(HttpSim, ReadsTheBalancePageOfTheSeededAccount) {
    SimProcess sim;
    std::string reply;
    // BuildTarget joins the object and the query pairs into one target, and the simulator logs it
    // with a leading slash.
    const std::string target =
        BuildTarget("ClientStatview.jsp", {{"mode", "stat_acc"}, {"cid", "testuser"}});
    const HttpGetResult result = HttpGet(sim.host(), target, reply, 2048, sim.webPort());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    // The seeded account's balance page, with its fields separated by '|'.
    EXPECT_EQ(reply, "12,000,000|20|50|200|600000|240000|60000");

    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["target"].asString(), "/ClientStatview.jsp?mode=stat_acc&cid=testuser");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Host", sim.host() + ":" + std::to_string(sim.webPort())},
        {"User-Agent", "HTTP"},
        {"Accept", "*/*"}};
    // Exactly Host, User-Agent and Accept, in that order.
    EXPECT_EQ(Headers(requests[0]), expected);
}

TEST(HttpSim, PagesWithoutAProperAnswerFail) {
    // Each fault names a page: one answers 500, one closes without a reply, and one cuts its body
    // short.
    SimProcess sim(WithFaults(
        {"http500=ClientStatview.jsp", "http_close=getsmsmsg.jsp", "http_truncate=getlmsmsg.jsp"}));
    struct Case {
        std::string object;
        long status;
    };
    // Status 0 marks the connection closed with no response; the truncated page fails despite its
    // 200.
    const Case cases[] = {
        {"nothing.jsp", 404},
        {"ClientStatview.jsp?mode=stat_acc&cid=testuser", 500},
        {"getsmsmsg.jsp?cid=testuser", 0},
        {"getlmsmsg.jsp?cid=testuser", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        std::string reply;
        const HttpGetResult result = HttpGet(sim.host(), c.object, reply, 4096, sim.webPort());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, c.status);
    }
    // The settings' port: the same server when the environment names it.
    sim.applyEnvironment();
    std::string reply;
    EXPECT_TRUE(
        HttpGet(sim.host(), "Rcvcallbackview.jsp?mode=stat_acc&cid=testuser", reply, 2048).ok);
    EXPECT_EQ(reply, "0212345678|01011112222|0317654321");
}

TEST(HttpSim, TextPostGoesOutByteForByte) {
    SimProcess sim;
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", sim.host(), sim.webPort()), 0);
    ASSERT_EQ(post.AddField("m_id", "testuser"), 0);
    // The value holds high bytes, a newline, backslashes and quotes; the logged body shows them
    // unchanged.
    ASSERT_EQ(post.AddField("data", "\xBE\xC8\xB3\xE7\nline \\\\ \\'q\\'"), 0);
    long status = 0;
    ASSERT_EQ(post.Send("/setsmsmsg.jsp", &status), 0);
    EXPECT_EQ(status, 200);

    const std::string expectedBody =
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"m_id\"\r\n"
        "\r\n"
        "testuser\r\n"
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"data\"\r\n"
        "\r\n"
        "\xBE\xC8\xB3\xE7\nline \\\\ \\'q\\'\r\n"
        "----XJ-MPFD-BOUNDARY--\r\n";
    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"].asString(), "POST");
    EXPECT_EQ(requests[0]["target"].asString(), "/setsmsmsg.jsp");
    // body_hex holds the received body as hex; FromHex turns it back so the bytes compare exactly.
    EXPECT_EQ(FromHex(requests[0]["body_hex"].asString()), expectedBody);
    const std::vector<std::pair<std::string, std::string>> expectedHeaders = {
        {"Host", sim.host() + ":" + std::to_string(sim.webPort())},
        {"User-Agent", "SMS"},
        {"Content-Type", "multipart/form-data; boundary=--XJ-MPFD-BOUNDARY"},
        {"Content-Length", std::to_string(expectedBody.size())}};
    // These headers, in this order and no others.
    EXPECT_EQ(Headers(requests[0]), expectedHeaders);
    EXPECT_EQ(requests[0]["status"].asInt(), 200);

    // The server took it as a saved message: the box page now lists it.
    std::string reply;
    ASSERT_TRUE(HttpGet(sim.host(), "getsmsmsg.jsp?cid=testuser", reply, 1024, sim.webPort()).ok);
    // Finding the value's first bytes on the box page shows that the server saved the post.
    EXPECT_NE(reply.find("\xBE\xC8\xB3\xE7"), std::string::npos) << reply;
}

TEST(HttpSim, FilePostIsStoredUnderTheFileNameGiven) {
    SimProcess sim;
    test::TempFolder folder;
    std::string picture = "\xFF\xD8\xFF\xE0-JFIF-";
    // Past a mebibyte: large enough for a client to ask for "100 Continue" unless told not to.
    for (int i = 1; picture.size() < 1100000; ++i) picture += static_cast<char>(1 + i % 250);
    const std::string path = folder.Write("local name.jpg", picture);
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", sim.host(), sim.webPort()), 0);
    ASSERT_EQ(post.AddField("m_id", "testuser"), 0);
    ASSERT_EQ(post.AddField("title", "t"), 0);
    ASSERT_EQ(post.AddField("data", "d"), 0);
    // The file goes out under the name given here, not the local file's name.
    ASSERT_EQ(post.AddFile("img1", "testuser_20240501120000_1.jpg", path), 0);
    ASSERT_EQ(post.Send("/setmmsmsg.jsp"), 0);

    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    const std::string body = FromHex(requests[0]["body_hex"].asString());
    const std::string fileHead =
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"img1\"; "
        "filename=\"testuser_20240501120000_1.jpg\"\r\n"
        "Content-Type: application/octet-stream\r\n"
        "\r\n";
    const std::string tail = fileHead + picture + "\r\n----XJ-MPFD-BOUNDARY--\r\n";
    ASSERT_GE(body.size(), tail.size());
    // The file part is the last in the body and carries the picture unaltered; == inside
    // EXPECT_TRUE keeps a mismatch from printing both large strings.
    EXPECT_TRUE(body.substr(body.size() - tail.size()) == tail);
    // The local file name never appears anywhere in the body.
    EXPECT_EQ(body.find("local name"), std::string::npos);
    const std::vector<std::pair<std::string, std::string>> expectedHeaders = {
        {"Host", sim.host() + ":" + std::to_string(sim.webPort())},
        {"User-Agent", "SMS"},
        {"Content-Type", "multipart/form-data; boundary=--XJ-MPFD-BOUNDARY"},
        {"Content-Length", std::to_string(body.size())}};
    // No Expect header is among these, so the large body went out without asking for 100 Continue.
    EXPECT_EQ(Headers(requests[0]), expectedHeaders);
    const Json::Value& form = requests[0]["form"];
    // The simulator parsed four parts; the file is the fourth, logged with its given name and byte
    // count.
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(form[3]["filename"].asString(), "testuser_20240501120000_1.jpg");
    EXPECT_EQ(form[3]["size"].asUInt64(), picture.size());

    const std::string copy = folder.File("copy.jpg");
    const DownloadResult fetched =
        HttpDownload(sim.host(), sim.webPort(), "fileSave/testuser_20240501120000_1.jpg", copy);
    ASSERT_TRUE(fetched.ok) << fetched.error;
    EXPECT_TRUE(test::ReadAll(copy) == picture);
}

TEST(HttpSim, RefusedPartsAndChangedFilesPostNothing) {
    SimProcess sim;
    test::TempFolder folder;
    const std::string empty = folder.Write("empty.jpg", "");
    const std::string grows = folder.Write("grows.jpg", "1234");
    CHttpFormPost post;
    ASSERT_EQ(post.Connect("SMS", sim.host(), sim.webPort()), 0);
    ASSERT_EQ(post.AddField("m_id", "testuser"), 0);
    // A missing file, an empty file, a CR LF in a name, and a value holding the closing delimiter
    // line are each refused when added, so none of them becomes a part.
    EXPECT_EQ(post.AddFile("img1", "a.jpg", folder.File("missing.jpg")), post_error::kFileNotFound);
    EXPECT_EQ(post.AddFile("img1", "a.jpg", empty), post_error::kEmptyFile);
    EXPECT_EQ(post.AddField("data\r\nX", "v"), post_error::kInvalidParameter);
    EXPECT_EQ(post.AddField("data", "v\r\n----XJ-MPFD-BOUNDARY--"), post_error::kInvalidParameter);
    ASSERT_EQ(post.AddFile("img1", "a.jpg", grows), 0);
    folder.Write("grows.jpg", "12345");
    EXPECT_EQ(post.Send("/setmmsmsg.jsp"), post_error::kInternalError);
    // Only m_id and grows.jpg were added; the grown file makes Send refuse before connecting, so
    // the simulator logs nothing.
    EXPECT_EQ(post.Parts().size(), 2u);
    EXPECT_TRUE(sim.logEntries("http", "request").empty());
}

TEST(HttpSim, FailedPostsKeepTheirParts) {
    // One page answers 500; the other closes the connection.
    SimProcess sim(WithFaults({"http500=setsmsmsg.jsp", "http_close=setaddrgroup.jsp"}));
    struct Case {
        std::string path;
        int result;
    };
    for (const Case& c : {Case{"/setsmsmsg.jsp", post_error::kHttpStatus},
                          Case{"/setaddrgroup.jsp", post_error::kCannotConnect}}) {
        SCOPED_TRACE(c.path);
        CHttpFormPost post;
        ASSERT_EQ(post.Connect("SMS", sim.host(), sim.webPort()), 0);
        ASSERT_EQ(post.AddField("m_id", "testuser"), 0);
        EXPECT_EQ(post.Send(c.path), c.result) << c.path;
        EXPECT_EQ(post.Parts().size(), 1u);
    }
    // Both posts reached the simulator and were logged, even though neither succeeded.
    EXPECT_EQ(sim.logEntries("http", "request").size(), 2u);
}

class HttpSimDownload : public ::testing::Test {
  protected:
    // Offers an executable of size bytes on the update host.
    std::string Offer(SimProcess& sim, std::size_t size) {
        // A position-dependent pattern, so the downloaded copy can be compared byte for byte.
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + i / 97);
        const std::string exe = folder.Write("offered.bin", bytes);
        // The path is percent-encoded because it travels as a query value in the control request.
        sim.control("update?exe_path=" + test::PercentEncode(exe));
        return bytes;
    }

    test::TempFolder folder;
};

TEST_F(HttpSimDownload, DownloadsTheOfferedFileWithProgress) {
    SimProcess sim;
    const std::string bytes = Offer(sim, 700000);
    const std::string path = folder.File("pellora.tmp");
    std::uint64_t lastReceived = 0;
    std::uint64_t lastTotal = 0;
    const DownloadResult result =
        HttpDownload(sim.host(), sim.updatePort(), "/nologo/pellora.exe", path,
                     [&](std::uint64_t received, std::uint64_t total) {
                         // Progress never goes backwards.
                         EXPECT_GE(received, lastReceived);
                         lastReceived = received;
                         lastTotal = total;
                     });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.received, bytes.size());
    EXPECT_EQ(lastReceived, bytes.size());
    // The final total equals the offered size, so the total was known during the transfer.
    EXPECT_EQ(lastTotal, bytes.size());
    EXPECT_EQ(test::ReadAll(path), bytes);
}

TEST_F(HttpSimDownload, MissingTruncatedOrCancelledDownloadsLeaveNoFile) {
    // The same path serves all three blocks; because an existing entry at the path makes a
    // download fail, each block also relies on the one before it leaving nothing behind.
    const std::string path = folder.File("pellora.tmp");
    {
        SimProcess sim;  // nothing offered: the host answers 404
        const DownloadResult result =
            HttpDownload(sim.host(), sim.updatePort(), "/nologo/pellora.exe", path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, 404);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    {
        SimProcess sim(WithFaults({"http_truncate=nologo/pellora.exe"}));
        Offer(sim, 50000);
        const DownloadResult result =
            HttpDownload(sim.host(), sim.updatePort(), "/nologo/pellora.exe", path);
        EXPECT_FALSE(result.ok);
        // The truncated transfer had a 200 status, yet it fails and its partial file is removed.
        EXPECT_EQ(result.status, 200);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    {
        SimProcess sim(WithFaults({"http_slow=20:nologo/pellora.exe"}));
        Offer(sim, 50000);
        std::atomic<bool> cancel{false};
        const DownloadResult result = HttpDownload(
            sim.host(), sim.updatePort(), "/nologo/pellora.exe", path,
            [&cancel](std::uint64_t received, std::uint64_t) {
                // Cancels once at least 64 bytes have arrived; the slowed page keeps the transfer
                // going long enough for the flag to be seen.
                if (received >= 64) cancel = true;
            },
            &cancel);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "cancelled");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
}  // namespace pellora
