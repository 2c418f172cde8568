// Saving an MMS message: the steps before the post, and the post against the service simulator.
#include "client/compose/mms_message_post.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "platform/cp949.h"
#include "tests/support/shared_curl_http_client.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::FromHex;
using test::SimProcess;

// SaveMmsMessage checks, in order, login, an edited body and a filled picture slot, and only then
// calls the post; the texts are escaped on the way out.
TEST(MmsSave, ChecksLoginBodyAndPicturesBeforeItPostsTheEscapedTexts) {
    int posts = 0;
    std::string postedTitle, postedBody;
    // The callback counts calls and records the texts it gets; returning 0 is success.
    const MmsPost post = [&](const std::string& t, const std::string& b,
                             const std::array<PictureSlot, 3>&) {
        ++posts;
        postedTitle = t;
        postedBody = b;
        return 0;
    };
    MmsSaveInput input;
    input.title = "it's";
    input.body = "a\\b";
    input.bodyEdited = true;
    input.slots[2].path = "/c.jpg";
    // Login is checked first, even though the body is edited and a slot is filled.
    EXPECT_EQ(SaveMmsMessage(input, post), MmsSaveOutcome::NotLoggedIn);
    input.loggedIn = true;
    input.bodyEdited = false;
    // An unedited body is NothingToSave, even with a picture in a slot.
    EXPECT_EQ(SaveMmsMessage(input, post), MmsSaveOutcome::NothingToSave);
    input.bodyEdited = true;
    input.slots[2].path.clear();
    // With no slot filled the result is NoPicture, and none of these three refusals reached the
    // post.
    EXPECT_EQ(SaveMmsMessage(input, post), MmsSaveOutcome::NoPicture);
    EXPECT_EQ(posts, 0);
    input.slots[1].path = "/b.jpg";
    // One filled slot, here the second, is enough to save.
    EXPECT_EQ(SaveMmsMessage(input, post), MmsSaveOutcome::Saved);
    // titleEdited is still false, so an empty title goes out instead of "it's".
    EXPECT_EQ(postedTitle, "");  // never edited
    // Backslashes are doubled: the body a\b is posted as a\\b.
    EXPECT_EQ(postedBody, "a\\\\b");
    input.titleEdited = true;
    // A nonzero result from the post callback maps to Failed.
    EXPECT_EQ(SaveMmsMessage(input, [](auto&&...) { return 12029; }), MmsSaveOutcome::Failed);
    EXPECT_STREQ(MmsSaveText(MmsSaveOutcome::Failed), "에러발생! 다시 시도해 주시기 바랍니다.");
    EXPECT_STREQ(MmsSaveText(MmsSaveOutcome::Saved), "[MMS] 메세지 저장완료!");
}

// Only slots 1 and 2 are filled, yet the parts are named img1 and img2, numbered over the filled
// slots and not by slot position.
TEST(MmsMessagePost, PostsTheFilledSlotsNumberedOverTheFilledOnes) {
    SimProcess sim;
    test::TempFolder folder("pellora-mms-post");
    std::array<PictureSlot, 3> slots{};
    // Each slot is a path plus width and height; slot 0 stays empty.
    slots[1] = {folder.Write("b.jpg", "BBBB"), 10, 10};  // slot 1 was deleted
    slots[2] = {folder.Write("c.jpg", "CCCC"), 20, 20};
    const std::string title = cp949::FromUtf8("제목");
    // The last argument is the stamp in each picture's name: user, stamp and picture number joined
    // by underscores.
    ASSERT_EQ(PostMmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser",
                             title, "body", slots, "20240102030405"),
              0);
    const std::vector<Json::Value> requests = sim.logEntries("http", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["target"].asString(), "/setmmsmsg.jsp");
    const std::string body = FromHex(requests[0]["body_hex"].asString());
    // Positions of each part in the body, used below to check their order.
    const std::size_t id = body.find("name=\"m_id\"\r\n\r\ntestuser\r\n");
    const std::size_t t = body.find("name=\"title\"\r\n\r\n" + title + "\r\n");
    const std::size_t d = body.find("name=\"data\"\r\n\r\nbody\r\n");
    const std::size_t one = body.find("name=\"img1\"; filename=\"testuser_20240102030405_1.jpg\"");
    const std::size_t two = body.find("name=\"img2\"; filename=\"testuser_20240102030405_2.jpg\"");
    ASSERT_NE(id, std::string::npos);
    ASSERT_NE(one, std::string::npos) << body;
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(id, t);
    EXPECT_LT(t, d);
    EXPECT_LT(d, one);
    // Each picture's bytes follow its own part header and come before the next one.
    EXPECT_LT(one, body.find("BBBB"));
    EXPECT_LT(body.find("BBBB"), two);
    EXPECT_LT(two, body.find("CCCC"));
    // Two filled slots give two picture parts and no img3.
    EXPECT_EQ(body.find("img3"), std::string::npos);

    const Json::Value state = sim.state();
    const Json::Value& mms = state["users"]["testuser"]["mms"];
    ASSERT_GT(mms.size(), 0u);
    // The simulator reports the title back in UTF-8, and the first picture under the name that was
    // posted.
    EXPECT_EQ(mms[mms.size() - 1]["title"].asString(), "제목");
    EXPECT_EQ(mms[mms.size() - 1]["img1"].asString(), "testuser_20240102030405_1.jpg");
    EXPECT_EQ(mms[mms.size() - 1]["img3"].asString(), "");
}

TEST(MmsMessagePost, AMissingFileOrAServerErrorFails) {
    SimProcess sim(test::WithFaults({"http500=setmmsmsg.jsp"}));
    test::TempFolder folder("pellora-mms-post");
    std::array<PictureSlot, 3> slots{};
    // File only names a path in the folder and writes nothing, so this picture is missing.
    slots[0] = {folder.File("gone.jpg"), 1, 1};
    EXPECT_NE(PostMmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser",
                             "", "b", slots, "1"),
              0);
    // The missing file stops PostMmsMessage before any request is sent.
    EXPECT_TRUE(sim.logEntries("http", "request").empty());  // stopped before the post
    slots[0] = {folder.Write("a.jpg", "A"), 1, 1};
    EXPECT_NE(PostMmsMessage(test::SharedCurlHttpClient(), sim.host(), sim.webPort(), "testuser",
                             "", "b", slots, "1"),
              0);
    // With the file present the request is sent, and the fault's HTTP 500 makes it fail.
    EXPECT_EQ(sim.logEntries("http", "request").size(), 1u);
}

}  // namespace
}  // namespace pellora
