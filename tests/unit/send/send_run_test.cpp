// The send run's state machine over a scripted socket: the check, the stream with
// backpressure, every failure with its box, and the end of the run.
#include "client/sending/send_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/sending/send_record_encoder.h"
#include "platform/cp949.h"
#include "send_build_fixture.h"
#include "send_run_fakes.h"
#include "tests/support/owner_window_for_tests.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/trace_capture.h"

namespace pellora {
namespace {

using test::FakeRunHost;
using test::FakeSocketFactory;
using test::FakeWire;
using test::FixedClock;
using test::ProbingBoxes;

// Encodes a value as four bytes, high byte first, through an unsigned cast so negatives keep their
// bits. For example, Int(3) gives 00 00 00 03 and Int(-1) gives four 0xFF bytes.
std::string Int(int v) {
    const auto u = static_cast<unsigned>(v);
    return std::string{static_cast<char>(u >> 24), static_cast<char>(u >> 16),
                       static_cast<char>(u >> 8), static_cast<char>(u)};
}

// Builds a check reply of 48 bytes. It holds type, 40 and result as ints, then NUL-padded fields
// of 4, 24 and 8 bytes. The 40 equals the bytes that follow it (4 + 4 + 24 + 8), just as the 28 in
// the check request counts what follows its own second int.
std::string Reply(int result, int type = 4) {
    std::string reply = Int(type) + Int(40) + Int(result);
    reply += std::string("r1\0\0", 4);
    // 19 characters, padded with NULs to the 24-byte field by the resize below.
    std::string t2 = "2024-05-01 10:00:00";
    t2.resize(24, '\0');
    reply += t2;
    reply += std::string("r3\0\0\0\0\0\0", 8);
    return reply;
}

// Holds every fake the run talks to. The run is declared last, so each member it takes by
// reference is built before it.
struct RunFixture {
    RunFixture()
        : run(host, SendRunServices{state, boxes, clock, sockets, &http, "svc.example", 40000, 8080,
                                    OwnerWindowTestAccess::Tagged(&viewWindow)}) {
        // Answers the upload path with the default result, so MMS runs upload unless a test
        // answers it with another code.
        http.AnswerPost("/uploadmmsimage.jsp");
        state.m_bLogin = true;
        state.m_strId = "user1";
        state.m_szLoginValue = "7";
        state.m_szLoginText = "LT";
        // The run's stamp comes from this time: 20240501093000 in the records and upload names,
        // and 2024-05-01 09:30:00 in reply field 2 before any reply.
        clock.SetLocal(2024, 5, 1, 9, 30, 0);
        // Sent as the last int of the check request.
        host.estimate = 300;
        // The stream here goes on without giving a loop back, however slow the machine.
        run.SetSliceTime(std::chrono::hours(1));
    }

    // Item i gets phone 0101000 followed by 1000 + i, and a body of bodyBytes copies of one letter
    // cycling through a to z. Bodies never hold the 0x02 byte the tests use to find where records
    // end.
    void AddItems(int count, std::size_t bodyBytes = 20) {
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<CSendRowItem>();
            item->m_strPhone = "0101000" + std::to_string(1000 + i);
            item->m_strCallbackNo = "0212345678";
            item->m_strMessage = std::string(bodyBytes, static_cast<char>('a' + i % 26));
            item->m_strSendTime = cp949::FromUtf8("즉시전송");
            host.list.push_back(std::move(item));
        }
    }

    /// The records the items make once the reply was accepted (stamp of the clock).
    std::string Records(std::size_t from = 0) {
        // A copy with the three fields Reply(0) carries, so the expected bytes match what the run
        // encodes after accepting the reply.
        SharedState s = state;
        s.m_szReplyField1 = "r1";
        s.m_szReplyField2 = "2024-05-01 10:00:00";
        s.m_szReplyField3 = "r3";
        std::string out;
        // Starting at from gives the records of items from..end. One item's record is the
        // difference of two neighbouring suffixes.
        for (std::size_t i = from; i < host.list.size(); ++i) {
            AppendSendRecord(out, *host.list[i], host.msgType, s, "20240501093000");
        }
        return out;
    }

    // After a second OnSend this is the new connection's wire, not the first one.
    FakeWire& Wire() { return sockets.Last(); }
    /// 전송하기, the connect event and the reply.
    void StartAndAccept() {
        // Drives a run through connect and an accepting Reply(0). With the default wire every
        // record goes out in one pass.
        run.OnSend();
        Wire().handler->OnConnect(0);
        Wire().inbound.push_back(Reply(0));
        Wire().handler->OnReceive(0);
    }

    // Only its address matters, as the tag of the owner window the view's boxes are tied to.
    int viewWindow = 0;
    SharedState state;
    ProbingBoxes boxes;
    FixedClock clock;
    FakeSocketFactory sockets;
    test::ScriptedHttpClient http;
    FakeRunHost host;
    SendRun run;
};

// Covers four starts: an empty list, logged out, no socket and a second press. Only the last opens
// a connection.
TEST(SendRun, PressesWithoutARunOpenNoConnection) {
    RunFixture empty;
    empty.run.OnSend();
    EXPECT_EQ(empty.boxes.Texts(),
              std::vector<std::string>{"발송할 데이터가 없습니다. 발송데이터 확인을 눌러주세요!"});
    // Boxes for a run that never opened are owned by the view and carry its window.
    EXPECT_EQ(empty.boxes.boxes[0].owner, "view");
    EXPECT_EQ(empty.boxes.boxes[0].window, OwnerWindowTestAccess::Tagged(&empty.viewWindow));
    EXPECT_TRUE(empty.sockets.wires.empty());

    RunFixture loggedOut;
    loggedOut.AddItems(1);
    loggedOut.state.m_bLogin = false;
    loggedOut.run.OnSend();
    EXPECT_EQ(loggedOut.boxes.Texts(),
              std::vector<std::string>{"[확인] 로그인이 되지 않았습니다. 로그인 후 시도해주세요!"});
    EXPECT_TRUE(loggedOut.sockets.wires.empty());

    RunFixture noSocket;
    noSocket.AddItems(1);
    noSocket.sockets.failCreate = true;
    noSocket.run.OnSend();
    EXPECT_EQ(noSocket.boxes.Texts(),
              std::vector<std::string>{"서버접속 오류입니다. 다시 시도해 주세요!"});
    // A socket that cannot be created leaves no run open; the box is the only sign.
    EXPECT_FALSE(noSocket.run.Active());

    RunFixture twice;
    twice.AddItems(1);
    twice.run.OnSend();
    twice.run.OnSend();  // a connection exists: nothing
    EXPECT_EQ(twice.sockets.wires.size(), 1u);
    EXPECT_EQ(twice.Wire().host, "svc.example");
    EXPECT_EQ(twice.Wire().port, 40000);
    // The run writes the clock's time into reply field 2 as it starts, before any reply exists.
    EXPECT_EQ(twice.state.m_szReplyField2, "2024-05-01 09:30:00");
    EXPECT_TRUE(twice.boxes.boxes.empty());
}

TEST(SendRun, FailedConnectsEndTheRunWithAFreeBox) {
    // atOnce makes Connect fail at once with the wire's connectError; otherwise Connect would
    // block and the connect event carries the refusal.
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "a piece at a time");
        RunFixture f;
        f.AddItems(2);
        f.sockets.next.connectStarts = !atOnce;
        f.run.OnSend();
        if (!atOnce) f.Wire().handler->OnConnect(socket_error::kConnectionRefused);
        EXPECT_FALSE(f.run.Active());
        EXPECT_TRUE(f.Wire().destroyed);
        ASSERT_EQ(f.boxes.Texts(),
                  std::vector<std::string>{"서버 접속실패 ::: 다시 시도해 주세요!"});
        EXPECT_EQ(f.boxes.boxes[0].owner, "free");
        // A free box has no owner window, unlike the view's boxes.
        EXPECT_FALSE(f.boxes.boxes[0].window.IsSet());
        // A failed connect removes no item.
        EXPECT_EQ(f.host.list.size(), 2u);
    }
}

TEST(SendRun, TheCheckRequestAnnouncesKindCountAndEstimate) {
    RunFixture f;
    f.AddItems(3);
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    // The 36-byte check request holds kind 3, length 28, a zero, the id padded to 16 bytes, the
    // item count and the host's estimate.
    EXPECT_EQ(f.Wire().sent, Int(3) + Int(28) + Int(0) + std::string("user1") +
                                 std::string(11, '\0') + Int(3) + Int(300));
    EXPECT_EQ(f.run.CurrentState(), SendRun::State::Checking);
    // The reply must come within 30000 ms of the request, or the check timer fires.
    EXPECT_EQ(f.host.timers.at(SendRun::kCheckReplyTimer), 30000);

    RunFixture refused;
    refused.AddItems(1);
    // The socket takes only 20 of the request's 36 bytes. A short write of the check ends the run
    // with a network box.
    refused.sockets.next.allowances = {20};
    refused.run.OnSend();
    refused.Wire().handler->OnConnect(0);
    EXPECT_FALSE(refused.run.Active());
    EXPECT_EQ(refused.boxes.Texts(), std::vector<std::string>{"네트워크 에러!. 다시 시도하세요!"});
}

TEST(SendRun, EachReplyDecidesWithItsBox) {
    struct Case {
        std::string reply;
        const char* box;
    };
    // Each reply result or type leads to one box. Results 7 and -1 share a box, and a type other
    // than 4 is a packet error.
    const Case cases[] = {
        {Reply(1), "[확인] 로그인이 되지 않았습니다. 로그인 후 시도해주세요!"},
        {Reply(2), "[확인] 잔여한도가 부족합니다!"},
        {Reply(7), "네트워크 에러! 다시 시도해주세요."},
        {Reply(-1), "네트워크 에러! 다시 시도해주세요."},
        {Reply(0, 5), "패킷 에러! 다시 시도해 주세요."},
        {"", "패킷 에러! 다시 시도해 주세요."},  // the end of the stream: type 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        RunFixture f;
        f.AddItems(3);
        bool closedWhileShown = false;
        f.boxes.whileShown = [&](const BoxRequest&) {
            // The connection is closed before the box; the socket object is kept until the
            // handler has returned.
            closedWhileShown = !f.run.Active() && f.Wire().closed && !f.Wire().destroyed;
        };
        f.run.OnSend();
        f.Wire().handler->OnConnect(0);
        // An end of stream makes Receive return 0, which the run judges like a reply of type 0.
        if (c.reply.empty()) {
            f.Wire().endOfStream = true;
        } else {
            f.Wire().inbound.push_back(c.reply);
        }
        f.Wire().handler->OnReceive(0);
        EXPECT_EQ(f.boxes.Texts(), std::vector<std::string>{c.box});
        EXPECT_EQ(f.boxes.boxes[0].owner, "free");
        EXPECT_TRUE(closedWhileShown);
        EXPECT_TRUE(f.Wire().destroyed);
        EXPECT_EQ(f.host.list.size(), 3u);  // every item stays
        // Only the check request reached the wire; no record follows a refused reply.
        EXPECT_EQ(f.Wire().sent.size(), 36u);
        EXPECT_TRUE(f.host.timers.empty());
    }
}

TEST(SendRun, AReplyInPiecesIsJudgedOnceWhole) {
    RunFixture f;
    f.AddItems(2);
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    const std::string records = f.Records();
    const std::string reply = Reply(0);
    // The first 8 bytes hold only type and length, so the run must keep what it got and wait for
    // the rest.
    f.Wire().inbound.push_back(reply.substr(0, 8));
    f.Wire().handler->OnReceive(0);
    EXPECT_EQ(f.run.CurrentState(), SendRun::State::Checking);
    f.Wire().handler->OnReceive(0);  // nothing to read: no judgement
    EXPECT_TRUE(f.boxes.boxes.empty());
    f.Wire().inbound.push_back(reply.substr(8));
    f.Wire().handler->OnReceive(0);
    EXPECT_EQ(f.state.m_szReplyField1, "r1");
    EXPECT_EQ(f.state.m_szReplyField2, "2024-05-01 10:00:00");
    EXPECT_EQ(f.state.m_szReplyField3, "r3");
    // The records follow the 36-byte check request in the same stream.
    EXPECT_EQ(f.Wire().sent.substr(36), records);
    EXPECT_EQ(f.host.progressMax, 2);
    EXPECT_TRUE(f.host.list.empty());
    // An accepted run with everything out waits 500 ms on the end timer, and the check timer is
    // gone.
    EXPECT_EQ(f.host.timers.at(SendRun::kEndTimer), 500);
    EXPECT_FALSE(f.host.timers.count(SendRun::kCheckReplyTimer));
}

TEST(SendRun, TheCheckReplyTimesOut) {
    RunFixture f;
    f.AddItems(1);
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    // OnTimer returns true for the run's own timer ids and false for any other, such as 3.
    EXPECT_TRUE(f.run.OnTimer(SendRun::kCheckReplyTimer));
    EXPECT_FALSE(f.run.Active());
    EXPECT_EQ(f.boxes.Texts(), std::vector<std::string>{"네트워크 에러!! 다시 시도해 주세요!"});
    EXPECT_FALSE(f.run.OnTimer(3));
}

TEST(SendRun, BackpressureKeepsTheRestAndItemsLeaveWhenTaken) {
    RunFixture f;
    // 40 records of about 100-byte bodies in batches of 300 bytes, so the stream spans many
    // batches.
    f.AddItems(40, 100);
    f.run.SetBatchBytes(300);
    const std::string records = f.Records();
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    // The wire takes 50 bytes of the first record, then reports it would block, leaving the run in
    // Waiting.
    f.Wire().allowances = {50, 0};  // part of a record, then full
    f.Wire().inbound.push_back(Reply(0));
    f.Wire().handler->OnReceive(0);
    EXPECT_EQ(f.run.CurrentState(), SendRun::State::Waiting);
    EXPECT_EQ(f.Wire().sent.size(), 36u + 50u);
    EXPECT_EQ(f.host.list.size(), 40u);  // the first record is not whole yet
    // The front item stays in the list, marked busy, while part of its record is on the wire.
    EXPECT_TRUE(f.run.IsBusy(*f.host.list.front()));

    // A ready-to-send event without anything waiting does nothing; later ones resume, each
    // taking a few bytes, until all is out.
    int events = 0;
    std::size_t lastSize = f.host.list.size();
    // Each event allows 37, then 211 bytes, then blocks. The 10000-event cap stops the loop if the
    // run never leaves Waiting.
    while (f.run.CurrentState() == SendRun::State::Waiting && events < 10000) {
        f.Wire().allowances = {37, 211, 0};
        f.Wire().handler->OnSend(0);
        ++events;
        const std::size_t taken = f.Wire().sent.size() - 36;
        // What left the list is exactly the records whose last byte was taken.
        std::size_t whole = 0;
        // Walks the records by their 0x02 end bytes. It counts how many end at or before the bytes
        // taken so far.
        for (std::size_t end = 0, i = 0; i < 40; ++i) {
            end = records.find('\x02', end) + 1;
            if (end <= taken) whole = i + 1;
        }
        EXPECT_EQ(f.host.list.size(), 40u - whole);
        // The list never grows back during a stream.
        EXPECT_LE(f.host.list.size(), lastSize);
        lastSize = f.host.list.size();
    }
    EXPECT_EQ(f.Wire().sent.substr(36), records);
    EXPECT_TRUE(f.host.list.empty());
    EXPECT_EQ(f.host.progress, 40);
    EXPECT_EQ(f.run.CurrentState(), SendRun::State::Ending);
    EXPECT_TRUE(f.boxes.boxes.empty());
}

// A stream that gives the event loop back goes on by its timer with the next bytes, as if it
// had not stopped; a close meanwhile ends it with the rest left in the list.
TEST(SendRun, AStreamInSlicesSendsEveryByteOnceAndACloseStopsIt) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed between slices" : "to the end");
        RunFixture f;
        f.AddItems(30, 100);
        f.run.SetBatchBytes(300);
        // A zero slice time makes the run give back the loop after each slice and go on through
        // the stream timer.
        f.run.SetSliceTime(std::chrono::steady_clock::duration::zero());
        const std::string records = f.Records();
        f.StartAndAccept();
        int slices = 0;
        // The loop runs while the stream timer is set. The cap of 1000 ends it should the timer
        // never go away.
        while (f.host.timers.count(SendRun::kStreamTimer) && slices < 1000) {
            EXPECT_EQ(f.run.CurrentState(), SendRun::State::Streaming);
            f.Wire().handler->OnSend(0);  // a ready-to-send event between slices does nothing
            if (close && slices == 3) {
                f.Wire().handler->OnClose(0);
                EXPECT_FALSE(f.host.timers.count(SendRun::kStreamTimer));
                break;
            }
            EXPECT_TRUE(f.run.OnTimer(SendRun::kStreamTimer));
            ++slices;
        }
        EXPECT_EQ(f.run.Slices(), close ? 4 : slices);
        if (close) {
            EXPECT_FALSE(f.run.Active());
            EXPECT_FALSE(f.host.list.empty());
            // What went out is an exact prefix of the records, with no byte repeated or skipped
            // between slices.
            EXPECT_EQ(f.Wire().sent.substr(36), records.substr(0, f.Wire().sent.size() - 36));
            continue;
        }
        // With a zero slice time the stream must take several slices, not one.
        EXPECT_GT(slices, 5);
        EXPECT_EQ(f.Wire().sent.substr(36), records);
        EXPECT_TRUE(f.host.list.empty());
        EXPECT_EQ(f.run.CurrentState(), SendRun::State::Ending);
    }
}

// Items that leave the list while the stream waits (행삭제, a replaced preview, the reset) send
// nothing more of theirs, even when they were formatted ahead; a record partly out is finished.
TEST(SendRun, ItemsThatLeaveTheListWhileTheStreamWaitsAreNotSent) {
    struct Case {
        const char* name;
        std::vector<int> leaving;  // indices of the items taken out
        std::vector<int> sent;     // indices whose records reach the wire after the first
    };
    const Case cases[] = {
        {"rows ahead of the wire", {2, 3, 7}, {1, 4, 5, 6, 8, 9}},
        {"the record partly out", {1, 5}, {1, 2, 3, 4, 6, 7, 8, 9}},
        {"every item (the reset)", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        f.AddItems(10, 30);
        for (int i = 0; i < 10; ++i)
            f.host.list[static_cast<std::size_t>(i)]->m_nPreviewRow = i + 1;
        std::vector<std::string> record;
        for (int i = 0; i < 10; ++i) record.push_back(f.Records(static_cast<std::size_t>(i)));
        // Cuts each suffix down to one record by removing the next suffix's length; the last
        // suffix is already one record.
        for (int i = 0; i < 9; ++i) {
            record[static_cast<std::size_t>(i)].resize(
                record[static_cast<std::size_t>(i)].size() -
                record[static_cast<std::size_t>(i) + 1].size());
        }
        f.run.OnSend();
        f.Wire().handler->OnConnect(0);
        // The whole first record and 5 bytes of the second, then the connection is full; the
        // batch holds all ten records.
        f.Wire().allowances = {static_cast<long>(record[0].size() + 5), 0};
        f.Wire().inbound.push_back(Reply(0));
        f.Wire().handler->OnReceive(0);
        ASSERT_EQ(f.run.CurrentState(), SendRun::State::Waiting);
        ASSERT_EQ(f.host.list.size(), 9u);

        // Index 0 in a case names an item already gone from the list; the test checks that this
        // changes nothing.
        auto leaves = [&](const CSendRowItem& item) {
            for (int i : c.leaving) {
                if (item.m_nPreviewRow == i + 1) return true;
            }
            return false;
        };
        // The run hears which items leave before the list drops them, the order the view follows.
        f.run.ItemsLeaving(leaves);
        std::erase_if(f.host.list, [&](const auto& item) { return leaves(*item); });
        while (f.run.CurrentState() == SendRun::State::Waiting) f.Wire().handler->OnSend(0);

        std::string expected = record[0];
        for (int i : c.sent) expected += record[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.Wire().sent.substr(36), expected);
        EXPECT_TRUE(f.host.list.empty());
        EXPECT_EQ(f.run.CurrentState(), SendRun::State::Ending);
        EXPECT_TRUE(f.boxes.boxes.empty());
    }
}

TEST(SendRun, AnEarlyCloseLeavesUntakenItemsForTheNextRun) {
    RunFixture f;
    f.AddItems(10, 30);
    const std::string records = f.Records();
    // The first record ends just after its first 0x02 byte.
    const std::size_t firstRecord = records.find('\x02') + 1;
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    // The wire takes the first record and 10 bytes of the second, then blocks.
    f.Wire().allowances = {static_cast<long>(firstRecord + 10), 0};
    f.Wire().inbound.push_back(Reply(0));
    f.Wire().handler->OnReceive(0);
    ASSERT_EQ(f.host.list.size(), 9u);
    f.Wire().handler->OnClose(0);  // the server closes with bytes waiting
    EXPECT_FALSE(f.run.Active());
    EXPECT_TRUE(f.boxes.boxes.empty());
    // A close by the server shows no box and keeps the nine items whose records were not fully
    // taken.
    EXPECT_EQ(f.host.list.size(), 9u);

    // The next run announces what is left and sends the partly sent record whole.
    const std::string rest = f.Records();
    f.run.OnSend();
    ASSERT_EQ(f.sockets.wires.size(), 2u);
    // Before its connect event, a new connection's ready-to-send event must not write.
    f.Wire().handler->OnSend(0);  // the first ready-to-send event sends nothing
    EXPECT_TRUE(f.Wire().sent.empty());
    f.Wire().handler->OnConnect(0);
    // The item count sits at byte 28 of the check request, after kind, length, zero and the
    // 16-byte id.
    EXPECT_EQ(f.Wire().sent.substr(28, 4), Int(9));
    f.Wire().inbound.push_back(Reply(0));
    f.Wire().handler->OnReceive(0);
    EXPECT_EQ(f.Wire().sent.substr(36), rest);
    // The partly sent record is sent again from its start, so the second run's records equal the
    // first run's without record one.
    EXPECT_EQ(rest, records.substr(firstRecord));
}

TEST(SendRun, ASendFailureEndsTheRun) {
    RunFixture f;
    f.AddItems(3);
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    // Every Send fails with a reset, so the records fail at their first write after the accepted
    // reply.
    f.Wire().failSends = true;
    f.Wire().inbound.push_back(Reply(0));
    f.Wire().handler->OnReceive(0);
    EXPECT_FALSE(f.run.Active());
    EXPECT_EQ(f.boxes.Texts(),
              std::vector<std::string>{"네트워크 에러! 다시 시도해 주시기 바랍니다."});
    // Unlike a failed connect or read, this box belongs to the view.
    EXPECT_EQ(f.boxes.boxes[0].owner, "view");
    EXPECT_EQ(f.host.list.size(), 3u);
}

// A read that fails ends the run with the free box, while the check reply is awaited (also
// after part of it came) and while the records stream; a read that would block ends nothing.
TEST(SendRun, AFailedReadEndsTheRunWithAFreeBox) {
    enum class When { AwaitingTheReply, AfterPartOfTheReply, WhileStreaming };
    for (When when : {When::AwaitingTheReply, When::AfterPartOfTheReply, When::WhileStreaming}) {
        SCOPED_TRACE(static_cast<int>(when));
        RunFixture f;
        f.AddItems(3);
        f.run.OnSend();
        f.Wire().handler->OnConnect(0);
        if (when == When::AfterPartOfTheReply) {
            // Twenty bytes is less than the 48-byte reply, so the run waits with a partial reply
            // buffered.
            f.Wire().inbound.push_back(Reply(0).substr(0, 20));
            f.Wire().handler->OnReceive(0);
        }
        if (when == When::WhileStreaming) {
            f.Wire().allowances = {0};  // the records wait for room
            f.Wire().inbound.push_back(Reply(0));
            f.Wire().handler->OnReceive(0);
        }
        // A would-block read must leave the run open with no box in each of the three moments.
        f.Wire().handler->OnReceive(0);  // nothing to read: it would block
        ASSERT_TRUE(f.run.Active());
        ASSERT_TRUE(f.boxes.Texts().empty());

        f.Wire().failReceives = true;
        f.Wire().handler->OnReceive(0);
        EXPECT_FALSE(f.run.Active());
        EXPECT_TRUE(f.Wire().destroyed);
        ASSERT_EQ(f.boxes.Texts(), std::vector<std::string>{"네트워크 에러!! 다시 시도해 주세요!"});
        EXPECT_EQ(f.boxes.boxes[0].owner, "free");
        EXPECT_FALSE(f.boxes.boxes[0].window.IsSet());
        EXPECT_EQ(f.host.list.size(), 3u);  // the list stays for the next run
    }
}

TEST(SendRun, LoggedOutWhenTheStreamStartsOrResumes) {
    RunFixture start;
    start.AddItems(2);
    start.run.OnSend();
    start.Wire().handler->OnConnect(0);
    // Logging out before the reply arrives is seen when the accepted reply would start the
    // records.
    start.state.m_bLogin = false;
    start.Wire().inbound.push_back(Reply(0));
    start.Wire().handler->OnReceive(0);
    EXPECT_EQ(start.boxes.Texts(), std::vector<std::string>{"로그인이 되어있지 않습니다."});
    EXPECT_EQ(start.Wire().sent.size(), 36u);

    RunFixture resume;
    resume.AddItems(2);
    resume.run.OnSend();
    resume.Wire().handler->OnConnect(0);
    // A zero allowance makes the first record write block, so the logout is met at the resume.
    resume.Wire().allowances = {0};
    resume.Wire().inbound.push_back(Reply(0));
    resume.Wire().handler->OnReceive(0);
    resume.state.m_bLogin = false;
    resume.Wire().handler->OnSend(0);
    EXPECT_FALSE(resume.run.Active());
    EXPECT_EQ(resume.boxes.Texts(), std::vector<std::string>{"로그인이 되어있지 않습니다."});
    EXPECT_EQ(resume.host.list.size(), 2u);
}

TEST(SendRun, TheNormalEndClosesClearsAndRefreshes) {
    RunFixture f;
    f.AddItems(2);
    // Set so the test can see the normal end clear the first picture's path and width.
    f.state.m_strImagePath1 = "/p/a.jpg";
    f.state.m_nImageWidth1 = 5;
    f.host.imageCount = 1;
    f.StartAndAccept();
    EXPECT_TRUE(f.run.Active());
    EXPECT_TRUE(f.run.OnTimer(SendRun::kEndTimer));
    EXPECT_FALSE(f.run.Active());
    EXPECT_TRUE(f.Wire().closed);
    EXPECT_TRUE(f.Wire().destroyed);
    EXPECT_EQ(f.state.m_strImagePath1, "");
    EXPECT_EQ(f.state.m_nImageWidth1, 0);
    EXPECT_EQ(f.host.imageCount, 0);
    EXPECT_EQ(f.host.progress, 0);
    // The normal end asks the host to refresh the balance once.
    EXPECT_EQ(f.host.balanceRefreshes, 1);
    EXPECT_TRUE(f.host.timers.empty());
    EXPECT_TRUE(f.boxes.boxes.empty());
}

TEST(SendRun, TimerNineNeverEndsALaterRun) {
    RunFixture f;
    f.AddItems(1);
    f.StartAndAccept();
    ASSERT_EQ(f.run.CurrentState(), SendRun::State::Ending);
    // A close in Ending ends the run at once and kills its end timer.
    f.Wire().handler->OnClose(0);  // the first run ends by the server before its timer
    EXPECT_FALSE(f.host.timers.count(SendRun::kEndTimer));
    f.AddItems(1);
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    // A tick of the end timer that arrives while the next run is Checking must not end that run.
    f.run.OnTimer(SendRun::kEndTimer);  // a late tick of the first run's timer
    EXPECT_TRUE(f.run.Active());
    EXPECT_EQ(f.run.CurrentState(), SendRun::State::Checking);
    EXPECT_EQ(f.host.balanceRefreshes, 0);
}

TEST(SendRun, MmsUploadsOnceBeforeTheRecordsUnderOneStamp) {
    RunFixture f;
    // Message type 2 with two pictures makes the run upload them before its first record.
    f.host.msgType = 2;
    f.host.imageCount = 2;
    f.state.m_strImagePath1 = "/p/a.jpg";
    f.state.m_strImagePath2 = "/p/b.jpg";
    f.state.m_nImageWidth1 = 640;
    f.state.m_nImageHeight1 = 480;
    f.state.m_nImageWidth2 = 320;
    f.state.m_nImageHeight2 = 240;
    f.AddItems(6, 200);
    f.run.SetBatchBytes(100);
    const std::string records = f.Records();
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    f.Wire().allowances = {400, 0};
    f.Wire().inbound.push_back(Reply(0));
    f.Wire().handler->OnReceive(0);
    ASSERT_EQ(f.http.Posts().size(), 1u);
    const FormPostRequest post = f.http.Posts()[0];
    // The upload goes to the service host on the HTTP port given to the fixture, not the socket
    // port.
    EXPECT_EQ(post.agent + " " + post.host + ":" + std::to_string(post.port) + " " + post.path,
              "SMS svc.example:8080 /uploadmmsimage.jsp");
    EXPECT_EQ(test::DescribeFields(post),
              (std::vector<std::string>{"m_id=user1", "imgcount=2",
                                        "imgfile1<user1_20240501093000_01.jpg>/p/a.jpg",
                                        "imgfile2<user1_20240501093000_02.jpg>/p/b.jpg"}));
    EXPECT_EQ(f.run.SendStamp(), "20240501093000");
    // The records still carry 093000 because the stamp is fixed when the run starts.
    f.clock.SetLocal(2024, 5, 1, 9, 31, 0);  // a resume keeps the run's stamp
    while (f.run.CurrentState() == SendRun::State::Waiting) {
        f.Wire().allowances = {300, 0};
        f.Wire().handler->OnSend(0);
    }
    EXPECT_EQ(f.http.Posts().size(), 1u);  // no second upload
    EXPECT_EQ(f.Wire().sent.substr(36), records);
}

TEST(SendRun, AFailedMmsUploadClosesFirstThenShowsTwoBoxes) {
    struct Case {
        const char* name;
        bool paths;
        int postCode;
        const char* first;
    };
    // Each upload failure shows the first box, then the file-server box. A run without a picture
    // path fails before any post.
    const Case cases[] = {
        {"error status", true, 12152, "에러발생! 다시 시도해 주시기 바랍니다."},
        {"missing file", true, 2, "에러발생! 다시 시도해 주시기 바랍니다."},
        {"no picture", false, 0, "MMS 그림화일을 선택해 주시기 바랍니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        f.host.msgType = 2;
        f.host.imageCount = 1;
        if (c.paths) f.state.m_strImagePath1 = "/p/a.jpg";
        f.http.AnswerPost("/uploadmmsimage.jsp", c.postCode);
        f.AddItems(2);
        int shownOpen = 0;
        // Counts boxes shown while the run is still active; zero means the connection was closed
        // first.
        f.boxes.whileShown = [&](const BoxRequest&) { shownOpen += f.run.Active() ? 1 : 0; };
        f.StartAndAccept();
        EXPECT_EQ(f.boxes.Texts(),
                  (std::vector<std::string>{c.first, "[MMS] 화일서버 에러입니다.!"}));
        EXPECT_EQ(f.boxes.boxes[0].owner, "view");
        EXPECT_EQ(shownOpen, 0);
        EXPECT_TRUE(f.Wire().closed);
        EXPECT_EQ(f.Wire().sent.size(), 36u);  // no record
        EXPECT_EQ(f.host.list.size(), 2u);
        // A failed upload keeps the pictures for the next try.
        EXPECT_EQ(f.state.m_strImagePath1, c.paths ? "/p/a.jpg" : "");  // pictures stay
    }
}

TEST(SendRun, ACloseInsideABoxOfTheSameConnectionIsSafe) {
    RunFixture f;
    f.AddItems(2);
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    FakeWire& wire = f.Wire();
    // While the box of a refused reply is shown, the same connection's close event arrives.
    f.boxes.whileShown = [&](const BoxRequest&) {
        wire.handler->OnClose(0);
        EXPECT_FALSE(wire.destroyed);
    };
    wire.inbound.push_back(Reply(2));
    wire.handler->OnReceive(0);
    EXPECT_TRUE(wire.destroyed);
    // The nested close adds no second box.
    EXPECT_EQ(f.boxes.boxes.size(), 1u);
}

TEST(SendRun, ARefusedRunWritesItsReasonToTheSendTrace) {
    // Captures only the send and socket trace categories.
    test::TraceCapture capture("send,socket");
    RunFixture f;
    f.AddItems(3);
    f.run.OnSend();
    f.Wire().handler->OnConnect(0);
    f.Wire().inbound.push_back(Reply(7));
    f.Wire().handler->OnReceive(0);
    EXPECT_TRUE(capture.HasLine({"pellora send: check reply refused the run with result 7"}))
        << capture.Text();
    EXPECT_TRUE(capture.HasLine({"pellora send: run ended while checking",
                                 "네트워크 에러! 다시 시도해주세요.", "3 records"}))
        << capture.Text();
    // No number of the list and no message text.
    EXPECT_EQ(capture.Text().find("0101000"), std::string::npos);
}

TEST(SendRun, AFailedConnectWritesItsErrorToTheSocketTrace) {
    test::TraceCapture capture("socket");
    RunFixture f;
    f.AddItems(1);
    f.run.OnSend();
    f.Wire().handler->OnConnect(socket_error::kConnectionRefused);
    // The socket trace line carries the numeric error passed to the connect event.
    EXPECT_TRUE(capture.HasLine({"pellora socket: send connection: connect failed, error 10061"}))
        << capture.Text();
}

}  // namespace
}  // namespace pellora
