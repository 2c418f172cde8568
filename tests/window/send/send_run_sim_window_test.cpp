// Send runs over real sockets against the service simulator: backpressure, replies, early
// closes, the MMS upload and the normal end.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "client/sending/mms_upload.h"
#include "client/sending/send_record_encoder.h"
#include "client/sending/send_run.h"
#include "platform/cp949.h"
#include "platform/wx/wx_async_socket.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/wx/real_seams.h"
#include "timer_run_host.h"

namespace pellora {
namespace {

using test::FromHex;
using test::SimOptions;
using test::SimProcess;
using test::TimerRunHost;
using test::WithFaults;

using test::PumpUntil;

/// A login connection opened by hand, so the simulator accepts the user's check.
class RawLogin {
  public:
    // Opens the login port with a 10-second receive timeout; a failed connect, short send or
    // unmatched reply leaves ok() false.
    RawLogin(const SimProcess& sim, const std::string& id, const std::string& password) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(sim.loginPort()));
        ::inet_pton(AF_INET, sim.host().c_str(), &address.sin_addr);
        timeval timeout{10, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // A failed connect leaves the socket open until the destructor closes it.
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
        // An 8-byte header, then id and password each padded or cut with NULs to 16 bytes: 8 + 16
        // + 16 = 40 bytes, all of which must go in one send.
        std::string request = std::string("\0\0\0\x01\0\0\0\x20", 8);
        std::string field = id;
        field.resize(16, '\0');
        request += field;
        field = password;
        field.resize(16, '\0');
        request += field;
        if (::send(m_fd, request.data(), request.size(), 0) != 40) return;
        const std::string reply = Read(32);
        // Accepted only when all 32 bytes came, byte 3 is 2 and bytes 8 to 11 are zero.
        m_ok = reply.size() == 32 && reply[3] == 2 && reply.substr(8, 4) == std::string(4, '\0');
        if (m_ok) {
            const auto b = reinterpret_cast<const unsigned char*>(reply.data());
            // Bytes 12 to 15 are read big-endian: 00 00 04 D2 gives 1234.
            m_value = static_cast<int>((b[12] << 24) | (b[13] << 16) | (b[14] << 8) | b[15]);
            // c_str from offset 16 stops at the first NUL, so text is the string that starts
            // there.
            m_text = std::string(reply.c_str() + 16);
        }
    }
    ~RawLogin() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool ok() const { return m_ok; }
    int value() const { return m_value; }
    const std::string& text() const { return m_text; }
    /// Reads exactly n bytes (fewer at a timeout or the end).
    std::string Read(std::size_t n) {
        std::string out;
        char buffer[256];
        while (out.size() < n) {
            // Each read asks for no more than the buffer holds and the bytes still wanted, so
            // nothing past n is taken from the socket.
            const ssize_t got = ::recv(m_fd, buffer, std::min(sizeof buffer, n - out.size()), 0);
            // recv gives 0 when the peer closes and -1 at the receive timeout; either ends the
            // read short.
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }

  private:
    int m_fd = -1;
    bool m_ok = false;
    int m_value = 0;
    std::string m_text;
};

/// One run against the simulator on real sockets.
struct SimRun {
    explicit SimRun(const SimProcess& sim, int sendBuffer = 0)
        : run(host, SendRunServices{state, boxes, clock, sockets, &test::SharedWindowHttpClient(),
                                    sim.host(), sim.sendPort(), sim.webPort(), OwnerWindow()}) {
        // Linked before any send so the host's timers reach this run; the destructor unlinks it
        // first, so no timer can call into the run while the members are torn down.
        host.SetRun(&run);
        sockets.SetSendBufferSize(sendBuffer);
        // The state is set as if a login had happened; the simulator's check reply is chosen by
        // its faults unless a test replaces these values.
        state.m_bLogin = true;
        state.m_strId = "testuser";
        state.m_szLoginValue = "1234";
        state.m_szLoginText = "GOLD";
    }
    ~SimRun() { host.SetRun(nullptr); }

    // Phones run 01010000000, 01010000001 and on; preview rows start at 1; each body is "msg i "
    // plus bodyBytes x's. The estimate is 100 per item, so 3 items give 300.
    void AddItems(int count, std::size_t bodyBytes = 40) {
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<CSendRowItem>();
            item->m_strPhone = "010" + std::to_string(10000000 + i);
            item->m_strCallbackNo = "0212345678";
            item->m_strMessage = "msg " + std::to_string(i) + " " + std::string(bodyBytes, 'x');
            item->m_strSendTime = cp949::FromUtf8("즉시전송");
            item->m_nPreviewRow = i + 1;
            host.list.push_back(std::move(item));
        }
        host.estimate = count * 100;
    }
    /// The records of the items now in the list, with the run's reply values.
    std::vector<std::string> Records(const SendList& items) const {
        std::vector<std::string> out;
        for (const auto& item : items) {
            out.push_back(FormatSendRecord(*item, host.msgType, state, run.SendStamp()));
        }
        return out;
    }
    // A deep copy, since the list holds unique_ptrs and the run takes items out as it sends them.
    SendList Copy() const {
        SendList copy;
        for (const auto& item : host.list) copy.push_back(std::make_unique<CSendRowItem>(*item));
        return copy;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const BoxRequest& box : boxes.Boxes()) texts.push_back(box.text);
        return texts;
    }

    // run is declared last, so every member it refers to is built before it and destroyed after
    // it.
    SharedState state;
    RecordingMessageBoxService boxes;
    SystemClock clock;
    WxAsyncSocketFactory sockets;
    TimerRunHost host;
    SendRun run;
};

// The simulator's logged records, in log order, as raw bytes.
std::vector<std::string> RecordHex(const SimProcess& sim) {
    std::vector<std::string> records;
    for (const Json::Value& entry : sim.logEntries("send", "record")) {
        records.push_back(FromHex(entry["hex"].asString()) + '\x02');  // logged without it
    }
    return records;
}

// The simulator writes an "end" entry per finished send connection; at least count are awaited.
bool WaitForEnds(const SimProcess& sim, std::size_t count, int seconds = 60) {
    return PumpUntil(
        "the simulator's send ends", [&] { return sim.logEntries("send", "end").size() >= count; },
        std::chrono::seconds(seconds));
}

TEST(SendRunSim, FiveThousandRecordsThroughTinyBuffersArriveWholeAndInOrder) {
    SimProcess sim(WithFaults({"check_result=0", "slow_read=1024:2:2048"}));
    // A 4096-byte send buffer against a slow reader makes the stream fill the connection and
    // pause.
    SimRun r(sim, 4096);
    r.AddItems(5000);
    // Copied before OnSend, since the run empties the list as it sends.
    const SendList sent = r.Copy();
    r.run.OnSend();
    const bool done = PumpUntil(
        "the run's end (the balance read again)", [&] { return r.host.balanceRefreshes == 1; },
        std::chrono::seconds(90));
    // On a timeout the run's state and the simulator's non-record log are printed before the
    // assert fails.
    if (!done) {
        std::fprintf(stderr, "state %d left %zu pauses %d\n",
                     static_cast<int>(r.run.CurrentState()), r.host.list.size(),
                     r.run.WouldBlockPauses());
        for (const auto& e : sim.logEntries("send")) {
            if (e["event"].asString() != "record")
                std::fprintf(stderr, "%s\n", e.toStyledString().c_str());
        }
        std::fprintf(stderr, "records %zu\n", sim.logEntries("send", "record").size());
    }
    ASSERT_TRUE(done);
    EXPECT_GT(r.run.WouldBlockPauses(), 0);  // the stream really waited for the connection
    EXPECT_TRUE(r.host.list.empty());
    EXPECT_FALSE(r.run.Active());
    EXPECT_TRUE(r.BoxTexts().empty());
    ASSERT_TRUE(WaitForEnds(sim, 1));
    const std::vector<std::string> expected = r.Records(sent);
    const std::vector<std::string> got = RecordHex(sim);
    // The records are compared one by one, so a lost, split or reordered record fails at its
    // index.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i], expected[i]) << "record " << i;
    }
    const Json::Value end = sim.logEntries("send", "end").back();
    EXPECT_EQ(end["records"].asInt(), 5000);
    EXPECT_EQ(end["valid"].asInt(), 5000);
    // No bytes were left over after the last whole record.
    EXPECT_EQ(end["trailing_hex"].asString(), "");
}

TEST(SendRunSim, EachCheckReplyEndsOrStartsTheRun) {
    struct Case {
        std::vector<std::string> faults;
        const char* box;  // nullptr: accepted
    };
    // The first five cases end the run with a box; the two with check_split receive the check
    // reply in pieces and still start the run.
    const Case cases[] = {
        {{"check_result=1"}, "[확인] 로그인이 되지 않았습니다. 로그인 후 시도해주세요!"},
        {{}, "[확인] 로그인이 되지 않았습니다. 로그인 후 시도해주세요!"},  // no login open
        {{"check_result=2"}, "[확인] 잔여한도가 부족합니다!"},
        {{"check_result=9"}, "네트워크 에러! 다시 시도해주세요."},
        {{"check_result=0", "check_type=5"}, "패킷 에러! 다시 시도해 주세요."},
        {{"check_result=0", "check_split=8,40"}, nullptr},
        {{"check_result=0", "check_split=1"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // A new simulator per case, so its log holds only this case's entries.
        SimProcess sim(WithFaults(c.faults));
        SimRun r(sim);
        r.AddItems(3);
        r.run.OnSend();
        if (c.box != nullptr) {
            ASSERT_TRUE(PumpUntil("the check's box", [&] { return !r.boxes.Boxes().empty(); }));
            EXPECT_EQ(r.BoxTexts(), std::vector<std::string>{c.box});
            EXPECT_EQ(r.boxes.Boxes()[0].owner, "free");
            EXPECT_FALSE(r.run.Active());
            // A refused check sends nothing, so all three items stay for a later run.
            EXPECT_EQ(r.host.list.size(), 3u);
            ASSERT_TRUE(PumpUntil("the send connection closed",
                                  [&] { return !sim.logEntries("send", "close").empty(); }));
            EXPECT_TRUE(sim.logEntries("send", "record").empty());
        } else {
            ASSERT_TRUE(PumpUntil("the run's end (the balance read again)",
                                  [&] { return r.host.balanceRefreshes == 1; }));
            EXPECT_TRUE(r.BoxTexts().empty());
            ASSERT_TRUE(WaitForEnds(sim, 1, 10));
            EXPECT_EQ(sim.logEntries("send", "record").size(), 3u);
        }
        // Every case, accepted or not, sends exactly one check with count 3, estimate 3 × 100 and
        // message kind 0.
        const auto checks = sim.logEntries("send", "check");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0]["count"].asInt(), 3);
        EXPECT_EQ(checks[0]["estimate"].asInt(), 300);
        EXPECT_EQ(checks[0]["msg_kind"].asInt(), 0);
    }
}

TEST(SendRunSim, AnEarlyCloseLeavesTheRestForTheNextRun) {
    // The server closes the send connection early while reading slowly, so some items remain
    // unsent.
    SimProcess sim(WithFaults({"check_result=0", "send_close_after=3", "slow_read=512:20:2048"}));
    SimRun r(sim, 4096);
    r.AddItems(3000);
    r.run.OnSend();
    // The run's waiting state passes too fast to be seen between two events: its count stays.
    ASSERT_TRUE(PumpUntil("the run ended by the server's close", [&] { return !r.run.Active(); }));
    EXPECT_GT(r.run.WouldBlockPauses(), 0);  // the stream waited for the connection first
    EXPECT_TRUE(r.BoxTexts().empty());       // the server's close shows nothing
    EXPECT_EQ(r.host.balanceRefreshes, 0);
    // Some items were sent and some were not: the count left is strictly between 0 and 3000.
    const std::size_t left = r.host.list.size();
    ASSERT_GT(left, 0u);
    ASSERT_LT(left, 3000u);
    ASSERT_TRUE(WaitForEnds(sim, 1));

    // The next run sends the item that was on the wire, whole, then the rest.
    sim.control("fault?clear=all");
    sim.control("fault?set=check_result%3D0");
    const SendList rest = r.Copy();
    r.run.OnSend();
    ASSERT_TRUE(PumpUntil(
        "the run's end (the balance read again)", [&] { return r.host.balanceRefreshes == 1; },
        std::chrono::seconds(60)));
    ASSERT_TRUE(WaitForEnds(sim, 2));
    const auto checks = sim.logEntries("send", "check");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1]["count"].asInt(), static_cast<int>(left));
    // host.estimate still holds 3000 × 100 from AddItems, not an estimate for the items left.
    EXPECT_EQ(checks[1]["estimate"].asInt(), 300000);  // the whole build's estimate
    const std::string secondConn = checks[1]["conn"].asString();
    std::vector<std::string> second;
    for (const Json::Value& entry : sim.logEntries("send", "record")) {
        // Only records on the second connection are kept, so the first run's records are not
        // compared.
        if (entry["conn"].asString() == secondConn) {
            second.push_back(FromHex(entry["hex"].asString()) + '\x02');
        }
    }
    EXPECT_EQ(second, r.Records(rest));
    const Json::Value end = sim.logEntries("send", "end").back();
    EXPECT_EQ(end["valid"].asInt(), static_cast<int>(left));
    EXPECT_EQ(end["trailing_hex"].asString(), "");
}

struct Pictures {
    // Two small files, p1.jpg and p2.jpg, whose contents differ by their number.
    Pictures() {
        for (int i = 1; i <= 2; ++i) {
            const std::string n = std::to_string(i);
            paths.push_back(
                dir.Write("p" + n + ".jpg", "\xff\xd8\xff\xe0 picture " + n + "\xff\xd9"));
        }
    }
    test::TempFolder dir{"pellora-send"};
    std::vector<std::string> paths;
};

// Message type 2 with two pictures and their sizes; every item gets a subject.
void SetMms(SimRun& r, const Pictures& pictures) {
    r.host.msgType = 2;
    r.host.imageCount = 2;
    r.state.m_strImagePath1 = pictures.paths[0];
    r.state.m_strImagePath2 = pictures.paths[1];
    r.state.m_nImageWidth1 = 640;
    r.state.m_nImageHeight1 = 480;
    r.state.m_nImageWidth2 = 173;
    r.state.m_nImageHeight2 = 148;
    for (auto& item : r.host.list) item->m_strSubject = "title";
}

TEST(SendRunSim, AFailedUploadClosesTheConnectionThenShowsTwoBoxes) {
    // The check passes, but the picture upload's HTTP request answers 500.
    SimProcess sim(WithFaults({"check_result=0", "http_status=500:uploadmmsimage.jsp"}));
    Pictures pictures;
    SimRun r(sim);
    r.AddItems(4);
    SetMms(r, pictures);
    r.run.OnSend();
    ASSERT_TRUE(PumpUntil("two boxes", [&] { return r.boxes.Boxes().size() == 2; }));
    EXPECT_EQ(r.BoxTexts(), (std::vector<std::string>{"에러발생! 다시 시도해 주시기 바랍니다.",
                                                      "[MMS] 화일서버 에러입니다.!"}));
    // The first box belongs to the view, unlike the "free" boxes of a refused check.
    EXPECT_EQ(r.boxes.Boxes()[0].owner, "view");
    EXPECT_FALSE(r.run.Active());
    EXPECT_EQ(r.host.list.size(), 4u);
    EXPECT_EQ(r.state.m_strImagePath1, pictures.paths[0]);  // the pictures stay for a retry
    ASSERT_TRUE(PumpUntil("the send connection closed",
                          [&] { return !sim.logEntries("send", "close").empty(); }));
    EXPECT_TRUE(sim.logEntries("send", "record").empty());
    // The upload was tried once, and its failure stopped the run before any record.
    const auto posts = sim.logEntries("http", "request");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["status"].asInt(), 500);
}

// The server closes the send connection while the picture upload is held: the run ends by the
// close, and the upload's end sends nothing and shows no box of its own.
TEST(SendRunSim, AConnectionClosedDuringAHeldUploadEndsTheRunThere) {
    // The send connection closes after the check reply while the upload's reply is delayed 1.5 s.
    SimProcess sim(WithFaults(
        {"check_result=0", "check_close_after_reply", "http_delay=1500:uploadmmsimage.jsp"}));
    Pictures pictures;
    SimRun r(sim);
    r.AddItems(3);
    SetMms(r, pictures);
    r.run.OnSend();
    // Both the upload request in the log and the run's end are awaited, in either order.
    ASSERT_TRUE(PumpUntil("the upload's reply", [&] {
        const auto posts = sim.logEntries("http", "request");
        return !posts.empty() && !r.run.Active();
    }));
    // Settling lets the upload's late end run, so any box it showed would be seen.
    EXPECT_TRUE(test::Settle(test::IdleTime::Run));
    EXPECT_TRUE(r.BoxTexts().empty()) << ::testing::PrintToString(r.BoxTexts());
    EXPECT_TRUE(sim.logEntries("send", "record").empty());
    EXPECT_EQ(r.host.list.size(), 3u);
}

TEST(SendRunSim, AnMmsRunUploadsItsPicturesAndNamesThemInEveryRecord) {
    SimProcess sim(WithFaults({"check_result=0"}));
    Pictures pictures;
    SimRun r(sim);
    r.AddItems(3);
    SetMms(r, pictures);
    const SendList sent = r.Copy();
    r.run.OnSend();
    ASSERT_TRUE(PumpUntil("the run's end (the balance read again)",
                          [&] { return r.host.balanceRefreshes == 1; }));
    EXPECT_TRUE(r.BoxTexts().empty());
    ASSERT_TRUE(WaitForEnds(sim, 1, 10));
    const auto posts = sim.logEntries("http", "request");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["target"].asString(), "/uploadmmsimage.jsp");
    const Json::Value& form = posts[0]["form"];
    // Four form fields in order: user id, picture count and the two files.
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(form[0]["name"].asString(), "m_id");
    EXPECT_EQ(FromHex(form[0]["value_hex"].asString()), "testuser");
    EXPECT_EQ(form[1]["name"].asString(), "imgcount");
    EXPECT_EQ(FromHex(form[1]["value_hex"].asString()), "2");
    const std::string stamp = r.run.SendStamp();
    // The stamp is 14 characters and names both uploaded files, with _01 and _02 for the first and
    // second picture.
    ASSERT_EQ(stamp.size(), 14u);
    EXPECT_EQ(form[2]["name"].asString(), "imgfile1");
    EXPECT_EQ(form[2]["filename"].asString(), "testuser_" + stamp + "_01.jpg");
    EXPECT_EQ(form[3]["name"].asString(), "imgfile2");
    EXPECT_EQ(form[3]["filename"].asString(), "testuser_" + stamp + "_02.jpg");

    // The end of a normal run empties the picture settings; the records were made before.
    SharedState before = r.state;
    before.m_strImagePath1 = pictures.paths[0];
    before.m_strImagePath2 = pictures.paths[1];
    before.m_nImageWidth1 = 640;
    before.m_nImageHeight1 = 480;
    before.m_nImageWidth2 = 173;
    before.m_nImageHeight2 = 148;
    const auto records = sim.logEntries("send", "record");
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each MMS record carries 22 fields.
        EXPECT_EQ(records[i]["field_count"].asInt(), 22);
        EXPECT_EQ(FromHex(records[i]["hex"].asString()) + '\x02',
                  FormatSendRecord(*sent[i], 2, before, stamp));
    }
    EXPECT_EQ(r.state.m_strImagePath1, "");
    EXPECT_EQ(r.host.imageCount, 0);
}

TEST(SendRunSim, TheNormalEndClosesAfterHalfASecondAndTheResultArrives) {
    SimProcess sim;
    // The login connection is opened first, since the run's outcome comes back on it.
    RawLogin login(sim, "testuser", "testpass");
    ASSERT_TRUE(login.ok());
    SimRun r(sim);
    // The run sends the value and text of this real login reply.
    r.state.m_szLoginValue = std::to_string(login.value());
    r.state.m_szLoginText = login.text();
    r.AddItems(20);
    r.run.OnSend();
    ASSERT_TRUE(PumpUntil("the run's end (the balance read again)",
                          [&] { return r.host.balanceRefreshes == 1; }));
    EXPECT_TRUE(r.BoxTexts().empty());
    // The time from arming the end timer to the balance refresh; the 480 ms floor leaves timer
    // slack under half a second.
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(r.host.ended - r.host.endArmed);
    EXPECT_GE(waited.count(), 480);
    EXPECT_LT(waited.count(), 3000);
    // After the end the progress is back to 0 on a range of 20, one step per item.
    EXPECT_EQ(r.host.progress, 0);
    EXPECT_EQ(r.host.progressMax, 20);
    EXPECT_FALSE(r.run.Active());
    ASSERT_TRUE(WaitForEnds(sim, 1, 10));
    const Json::Value end = sim.logEntries("send", "end").back();
    EXPECT_EQ(end["valid"].asInt(), 20);
    // The outcome comes on the login connection.
    const std::string result = login.Read(16);
    ASSERT_EQ(result.size(), 16u);
    EXPECT_EQ(result.substr(0, 4), std::string("\0\0\0\x07", 4));
    EXPECT_EQ(result.substr(8, 4), std::string("\0\0\0\x01", 4));
    // 0x14 is 20, the number of items sent.
    EXPECT_EQ(result.substr(12, 4), std::string("\0\0\0\x14", 4));
}

}  // namespace
}  // namespace pellora
