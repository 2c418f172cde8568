// Saving an LMS message against the service simulator: what it logs is what went on the wire.
#include "client/compose/lms_message_post.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "platform/cp949.h"
#include "tests/support/shared_curl_http_client.h"
#include "tests/support/sim_process.h"

namespace pellora {
namespace {

using test::FromHex;
using test::SimProcess;

TEST(LmsMessagePost, PostsIdTitleAndBodyInOrder) {
    SimProcess sim;
    // The title carries a backslash before the quote; it goes on the wire exactly as given, and
    // the simulator's stored title, checked at the end, comes back without the backslash.
    const std::string title = cp949::FromUtf8("제목\\'");
    const std::string body = cp949::FromUtf8("본문\n둘");
    ASSERT_EQ(PostLmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser",
                             title, body),
              0);

    // Exactly one logged request shows that saving makes a single POST and no other call first.
    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"].asString(), "POST");
    EXPECT_EQ(requests[0]["target"].asString(), "/setlmsmsg.jsp");
    // Three form-data parts in a fixed order (m_id, title, data). Each value is followed by CR LF,
    // and the closing boundary ends in two dashes. The title and body are the CP949 bytes as
    // passed, with nothing escaped or re-encoded.
    const std::string expected =
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"m_id\"\r\n\r\n"
        "testuser\r\n"
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"title\"\r\n\r\n" +
        title +
        "\r\n"
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"data\"\r\n\r\n" +
        body +
        "\r\n"
        "----XJ-MPFD-BOUNDARY--\r\n";
    // body_hex is the raw request body in hex, so the match is byte for byte, line breaks
    // included.
    EXPECT_EQ(FromHex(requests[0]["body_hex"].asString()), expected);

    const Json::Value state = sim.state();
    const Json::Value& lms = state["users"]["testuser"]["lms"];
    ASSERT_GT(lms.size(), 0u);
    // The user's lms list grows at the end, so its last entry is the one just saved; the simulator
    // reports it in UTF-8.
    EXPECT_EQ(lms[lms.size() - 1]["title"].asString(), "제목'");
    EXPECT_EQ(lms[lms.size() - 1]["msg"].asString(), "본문\n둘");
}

TEST(LmsMessagePost, AnEmptyTitleIsPostedAndAServerErrorFails) {
    // This fault makes the simulator answer setlmsmsg.jsp with HTTP 500, so the post still goes
    // out once but PostLmsMessage returns nonzero.
    SimProcess sim(test::WithFaults({"http500=setlmsmsg.jsp"}));
    EXPECT_NE(PostLmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser",
                             "", "body"),
              0);
    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    // An empty title still gets its part: after the header's blank line comes CR LF and then the
    // next boundary.
    EXPECT_NE(FromHex(requests[0]["body_hex"].asString())
                  .find("name=\"title\"\r\n\r\n\r\n----XJ-MPFD-BOUNDARY\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace pellora
