// The change posts against the service simulator: fields in order, and a refused post fails.
#include "client/addressbook/addr_posts.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client/addressbook/addr_json.h"
#include "tests/support/shared_curl_http_client.h"
#include "tests/support/sim_process.h"

namespace pellora {
namespace {

using test::FromHex;
using test::SimProcess;

// Lists the multipart field names of one logged request, in the order the simulator recorded them
// in its form array.
std::vector<std::string> FieldNames(const Json::Value& request) {
    std::vector<std::string> names;
    for (const Json::Value& part : request["form"]) names.push_back(part["name"].asString());
    return names;
}

TEST(AddrPosts, EachChangeSendsItsFieldsInOrder) {
    SimProcess sim;
    const AddrPostTarget target{sim.host(), sim.webPort(), &test::SharedCurlHttpClient()};
    // Korean travels as raw CP949: the simulator refuses \u escapes and other layouts.
    const std::string kim = "\xb1\xe8";           // "김"
    const std::string memo = "\xb8\xde\xb8\xf0";  // "메모"
    // entries carries the etc member (third argument true); keys leaves it out.
    const std::string entries = WriteAddrJson("testuser", {{kim, "010", memo}}, true);
    const std::string keys = WriteAddrJson("testuser", {{kim, "010", memo}}, false);
    EXPECT_EQ(PostNewGroup(target, "testuser", "g"), 0);
    EXPECT_EQ(PostNewEntries(target, "testuser", "g", entries), 0);
    EXPECT_EQ(PostMoveEntries(target, "testuser", true, "g", "customers", keys), 0);
    EXPECT_EQ(PostDeleteEntries(target, "testuser", false, "customers", keys), 0);
    EXPECT_EQ(PostEditEntry(target, "testuser", "customers", "010", kim, entries), 0);

    // The simulator logs each HTTP request; exactly five are expected, one per post, in call
    // order.
    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 5u);
    const struct {
        const char* target;
        std::vector<std::string> fields;
    } expected[] = {
        {"/setaddrgroup.jsp", {"m_id", "groupname"}},
        {"/setaddrdata.jsp", {"m_id", "groupname", "data"}},
        {"/moveaddrgroup.jsp", {"m_id", "isall", "groupname", "newgroupname", "data"}},
        {"/deladdrgroup.jsp", {"m_id", "isall", "groupname", "data"}},
        {"/modifyaddrdata.jsp", {"m_id", "groupname", "oldhpno", "oldname", "data"}},
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(expected[i].target);
        EXPECT_EQ(requests[i]["method"].asString(), "POST");
        EXPECT_EQ(requests[i]["target"].asString(), expected[i].target);
        EXPECT_EQ(FieldNames(requests[i]), expected[i].fields);
        // The headers of every request must mention SMS somewhere.
        EXPECT_NE(requests[i]["headers"].toStyledString().find("SMS"), std::string::npos);
    }
    // isall is the second field: the move passed true and sends Y, and the delete passed false and
    // sends N.
    EXPECT_EQ(FromHex(requests[2]["form"][1]["value_hex"].asString()), "Y");
    EXPECT_EQ(FromHex(requests[3]["form"][1]["value_hex"].asString()), "N");
    // The data field of the new-entries post carries the JSON text byte for byte.
    EXPECT_EQ(FromHex(requests[1]["form"][2]["value_hex"].asString()), entries);
}

TEST(AddrPosts, ServerErrorsAndUnsafeValuesFail) {
    SimProcess sim(test::WithFaults({"http500=setaddrgroup.jsp"}));
    const AddrPostTarget target{sim.host(), sim.webPort(), &test::SharedCurlHttpClient()};
    // The simulator answers this page with status 500, and the post returns nonzero.
    EXPECT_NE(PostNewGroup(target, "testuser", "g"), 0);
    // A value holding CR LF followed by a boundary-like line gives a nonzero result.
    EXPECT_NE(PostNewEntries(target, "testuser", "g", "x\r\n----XJ-MPFD-BOUNDARY"), 0);
    // A post to port 1 instead of the simulator's web port must also fail.
    EXPECT_NE(
        PostNewGroup(AddrPostTarget{sim.host(), 1, &test::SharedCurlHttpClient()}, "testuser", "g"),
        0);
}

TEST(AddrPosts, APostWithoutItsClientIsAProgrammingError) {
    // A target built without an HTTP client throws invalid_argument rather than returning a code.
    EXPECT_THROW(PostNewGroup(AddrPostTarget{"127.0.0.1", 80}, "testuser", "g"),
                 std::invalid_argument);
}

}  // namespace
}  // namespace pellora
