// The check request and reply, byte for byte.
#include "client/sending/send_check.h"

#include <gtest/gtest.h>

#include <string>

namespace pellora {
namespace {

std::string Bytes(const SendCheckRequest& request) {
    return std::string(request.bytes.begin(), request.bytes.end());
}

// Traces the expected bytes: 3 in bytes 0–3, then 0x1c (28) in bytes 4–7, then the second argument
// (0) in bytes 8–11, then the id zero-padded to 16 bytes in 12–27, then 3 and 300 (0x012c) as
// big-endian 32-bit values in 28–35.
TEST(SendCheck, RequestOfThreeSmsWithEstimate300) {
    const SendCheckRequest request = SendCheckRequest::Build("user1", 0, 3, 300);
    const std::string expected = std::string("\0\0\0\x03\0\0\0\x1c\0\0\0\0", 12) +
                                 std::string("user1") + std::string(11, '\0') +
                                 std::string("\0\0\0\x03\0\0\x01\x2c", 8);
    EXPECT_EQ(Bytes(request), expected);
}

TEST(SendCheck, RequestIdFieldIsCutAndFilled) {
    struct Case {
        std::string id;
        std::string field;
    };
    // Covers four ids. An empty id gives 16 zeros. A 16-byte id fills the field with no zero after
    // it. A 19-byte id is cut to its first 16 bytes. Non-ASCII bytes are copied unchanged and
    // padded with zeros.
    const Case cases[] = {
        {"", std::string(16, '\0')},
        {"abcdefghijklmnop", "abcdefghijklmnop"},     // fills the field, no zero
        {"abcdefghijklmnopqrs", "abcdefghijklmnop"},  // cut to 16 bytes
        {"\xb1\xe8\xc3\xb6", std::string("\xb1\xe8\xc3\xb6") + std::string(12, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // 70000 is 0x00011170 and -1 becomes four 0xff bytes, so the last two arguments are
        // written as 32-bit big-endian two's complement. The second argument, 2, lands in bytes
        // 8–11.
        const std::string bytes = Bytes(SendCheckRequest::Build(c.id, 2, 70000, -1));
        EXPECT_EQ(bytes.substr(12, 16), c.field);
        EXPECT_EQ(bytes.substr(8, 4), std::string("\0\0\0\x02", 4));
        EXPECT_EQ(bytes.substr(28, 4), std::string("\0\x01\x11\x70", 4));
        EXPECT_EQ(bytes.substr(32, 4), std::string("\xff\xff\xff\xff", 4));
    }
}

TEST(SendCheck, ReplyFieldsStopAtTheirFirstZeroAndTheirWidth) {
    // The header holds type 4, then 0x28 (40), then result 0. Three texts follow, 4, 24 and 8
    // bytes wide, at offsets 12, 16 and 40, so the reply ends at byte 48.
    std::string data = std::string("\0\0\0\x04\0\0\0\x28\0\0\0\x00", 12);
    data += std::string("abcd");  // text 1 fills 4 bytes
    data += std::string("2024-05-01 09:30:00") + std::string(5, '\0');
    data += std::string("xy\0zzzzz", 8);  // stops at the zero
    // Bytes after offset 48 must not change any field.
    data += "trailing bytes past 48";
    const SendCheckReply reply = SendCheckReply::From(data);
    EXPECT_EQ(reply.Type(), 4);
    EXPECT_EQ(reply.Result(), 0);
    EXPECT_EQ(reply.Text1(), "abcd");
    EXPECT_EQ(reply.Text2(), "2024-05-01 09:30:00");
    EXPECT_EQ(reply.Text3(), "xy");

    // This 6-byte reply is shorter than the 12-byte header, yet it is expected to give type 4,
    // result 0 and empty texts.
    const SendCheckReply shortReply = SendCheckReply::From(std::string("\0\0\0\x04\0\0", 6));
    EXPECT_EQ(shortReply.Type(), 4);
    EXPECT_EQ(shortReply.Result(), 0);
    EXPECT_EQ(shortReply.Text2(), "");

    // With 48 bytes and no zero anywhere, each text is cut at its own width: 4, 24 and 8 bytes.
    std::string full(48, 'A');
    const SendCheckReply noZero = SendCheckReply::From(full);
    EXPECT_EQ(noZero.Text1(), "AAAA");
    EXPECT_EQ(noZero.Text2(), std::string(24, 'A'));
    EXPECT_EQ(noZero.Text3(), std::string(8, 'A'));
}

}  // namespace
}  // namespace pellora
