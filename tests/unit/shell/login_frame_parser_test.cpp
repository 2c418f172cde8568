// Framing of the login connection's stream.
#include "client/shell/login_frame_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "login_frames.h"

namespace pellora::login {
namespace {

using test::Int;
using test::Message;

// The body is result 0, value 1234, then "GOLD" padded with 12 NULs to a 16-byte text field, so 24
// bytes; the 8-byte header makes the whole reply 32 bytes.
std::string Reply() {
    return Message(2, Int(0) + Int(1234) + std::string("GOLD") + std::string(12, '\0'));
}

// Calls Next until it returns an empty optional. It collects every message already complete in the
// buffer and leaves a trailing partial message buffered for later appends.
std::vector<ServerMessage> Drain(LoginFrameParser& parser) {
    std::vector<ServerMessage> out;
    while (auto m = parser.Next()) out.push_back(*m);
    return out;
}

// Each cut from 1 to 31 is tried. Even at cut 8, where the header is whole but no body byte has
// arrived, the first part alone must yield nothing. After the rest arrives, exactly one message
// must come out and nothing may stay buffered.
TEST(LoginFrameParser, ReplySplitAtEveryByteBoundaryIsHandledOnceWhenComplete) {
    const std::string reply = Reply();
    for (std::size_t cut = 1; cut < reply.size(); ++cut) {
        LoginFrameParser parser;
        parser.Append(reply.substr(0, cut));
        EXPECT_TRUE(Drain(parser).empty()) << "cut " << cut;
        parser.Append(reply.substr(cut));
        const auto messages = Drain(parser);
        ASSERT_EQ(messages.size(), 1u) << "cut " << cut;
        EXPECT_EQ(messages[0].command, 2);
        EXPECT_EQ(DecodeLoginReply(messages[0]).text, "GOLD");
        EXPECT_EQ(parser.Buffered(), 0u);
    }
}

// The 32-byte reply is followed by a 12-byte acknowledgement, fed one byte per Append and drained
// after each byte. So each message must come out exactly at its last byte and in stream order.
TEST(LoginFrameParser, ByteByByte) {
    const std::string stream = Reply() + Message(100, Int(5));
    LoginFrameParser parser;
    std::vector<ServerMessage> got;
    for (char c : stream) {
        parser.Append(std::string(1, c));
        for (auto& m : Drain(parser)) got.push_back(m);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].command, 2);
    EXPECT_EQ(got[1].command, 100);
}

TEST(LoginFrameParser, SeveralMessagesInOneReadInOrderAndRestKept) {
    const std::string send = Message(7, Int(1) + Int(12));
    const std::string ack = Message(100, Int(0));
    const std::string next = Reply();
    LoginFrameParser parser;
    // This is 16 bytes of send result, 12 of acknowledgement and the first 5 bytes of a reply
    // header. Five bytes are short of the 8-byte header, so they stay buffered as the rest.
    parser.Append(send + ack + next.substr(0, 5));
    const auto messages = Drain(parser);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].command, 7);
    EXPECT_EQ(DecodeSendResult(messages[0]).count, 12);
    EXPECT_EQ(messages[1].command, 100);
    EXPECT_EQ(parser.Buffered(), 5u);
}

// Decoding goes by field offsets, not by the declared length. Trailing bytes are ignored, and a
// field past the body's end reads as zero.
TEST(LoginFrameParser, ExtraBytesOfAMessageAreSkippedAndShortOnesReadZero) {
    LoginFrameParser parser;
    // A send result with 6 bytes beyond its fields, then one with only its status.
    parser.Append(Message(7, Int(1) + Int(3) + "xxxxxx") + Message(7, Int(1)));
    const auto messages = Drain(parser);
    ASSERT_EQ(messages.size(), 2u);
    // The body is 14 bytes: status and count take the first 8, and the six "x" bytes are skipped.
    EXPECT_EQ(DecodeSendResult(messages[0]).count, 3);
    EXPECT_EQ(DecodeSendResult(messages[1]).status, 1);
    // This body is only 4 bytes, so the count field lies wholly past the end and reads as 0.
    EXPECT_EQ(DecodeSendResult(messages[1]).count, 0);
    // A header with length 0 is a complete message.
    parser.Append(Message(2, ""));
    // The 8 header bytes alone make this message. Its result reads 0 because the body is empty.
    const auto empty = Drain(parser);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(DecodeLoginReply(empty[0]).result, 0);
}

// Framing looks only at the length, so command 99 comes out as an ordinary message with badLength
// false.
TEST(LoginFrameParser, UnknownCommandIsFramedLikeAnyOther) {
    LoginFrameParser parser;
    parser.Append(Message(99, Int(0)));
    const auto messages = Drain(parser);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].command, 99);
    EXPECT_FALSE(messages[0].badLength);
}

TEST(LoginFrameParser, LengthsOutsideTheLimitAreBadAtOnce) {
    struct Case {
        std::int32_t length;
        bool bad;
    };
    // Lengths are allowed from 0 to 65536. A bad length is reported as soon as its header is read,
    // and the parser then drops everything buffered, including "tail". That is why Buffered is 0
    // afterwards.
    const Case cases[] = {{-1, true},        {INT32_MIN, true}, {65537, true},
                          {INT32_MAX, true}, {65536, false},    {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length);
        LoginFrameParser parser;
        parser.Append(Int(2) + Int(c.length) + "tail");
        const auto m = parser.Next();
        if (c.bad) {
            ASSERT_TRUE(m.has_value()) << c.length;
            EXPECT_TRUE(m->badLength) << c.length;
            EXPECT_EQ(parser.Buffered(), 0u);
        } else if (c.length == 0) {
            ASSERT_TRUE(m.has_value());
            EXPECT_FALSE(m->badLength);
        } else {
            // 65536 is within the limit, but only the 4 bytes of "tail" follow the header, so Next
            // waits for more.
            EXPECT_FALSE(m.has_value()) << "waits for the body of " << c.length;
        }
    }
}

// The upper bound itself: a 65536-byte body is accepted and comes out whole.
TEST(LoginFrameParser, LargestMessageIsFramed) {
    LoginFrameParser parser;
    const std::string body(65536, 'a');
    parser.Append(Message(100, body));
    const auto m = parser.Next();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->body.size(), 65536u);
}

}  // namespace
}  // namespace pellora::login
