#include "updater/gateway_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace pellora::updater {
namespace {

struct SplitCase {
    std::string body;
    std::string version;
    std::string size;
    int sizeValue;
};

TEST(GatewayReplyTest, SplitsIntoVersionAndLastSize) {
    const std::string longReply = "1.0.7|123|" + std::string(250, '9') + "|456";  // > 255 bytes
    const SplitCase cases[] = {
        {"1.0.6|500", "1.0.6", "500", 500},
        {"|1.0.6|500", "1.0.6", "500", 500},      // leading empty piece skipped
        {"1.0.6||500", "1.0.6", "500", 500},      // empty piece between two "|"
        {"1.0.6|500|700", "1.0.6", "700", 700},   // the last piece wins
        {"1.0.6", "1.0.6", "", 0},                // no size: range 0 .. 0
        {"1.0.6-beta-2|5", "1.0.6-bet", "5", 5},  // pieces cut to 9 characters
        {"1.0.6|1234567890123", "1.0.6", "123456789", 123456789},
        {"0", "0", "", 0},
        {"0|9", "0", "9", 9},
        {"00", "00", "", 0},
        {"", "", "", 0},
        {"|||", "", "", 0},
        {"1.0.6|-5", "1.0.6", "-5", 0},  // a negative size gives an empty range
        {"1.0.6|12ab", "1.0.6", "12ab", 12},
        // Only the first 255 bytes count: the cut falls inside the long piece, "456" is dropped.
        {longReply, "1.0.7", "999999999", 999999999},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("body: " + c.body.substr(0, 40));
        const GatewayReply reply = SplitGatewayReply(c.body);
        EXPECT_EQ(reply.version, c.version);
        EXPECT_EQ(reply.size, c.size);
        EXPECT_EQ(reply.SizeValue(), c.sizeValue);
    }
}

TEST(GatewayReplyTest, OnlyTheFirst255BytesAreSplit) {
    // A "|" at byte 256 does not start a size piece.
    const std::string body = "1.0.6" + std::string(250, ' ') + "|77";
    ASSERT_GT(body.size(), kGatewayReplyLimit);
    const GatewayReply reply = SplitGatewayReply(body);
    EXPECT_EQ(reply.version, "1.0.6    ");
    EXPECT_EQ(reply.size, "");
    const std::string fits = "1.0.6|" + std::string(246, ' ') + "|77";  // "|77" ends at 255
    ASSERT_EQ(fits.size(), kGatewayReplyLimit);
    EXPECT_EQ(SplitGatewayReply(fits).size, "77");
}

TEST(GatewayReplyTest, RefusalIsExactlyZero) {
    EXPECT_TRUE(SplitGatewayReply("0").Refused());
    EXPECT_TRUE(SplitGatewayReply("0|9").Refused());
    EXPECT_TRUE(SplitGatewayReply("|0").Refused());
    EXPECT_FALSE(SplitGatewayReply("00").Refused());
    EXPECT_FALSE(SplitGatewayReply("0.0").Refused());
    EXPECT_FALSE(SplitGatewayReply(" 0").Refused());
}

TEST(GatewayReplyTest, ControlBytesInTheVersionAreFlagged) {
    EXPECT_FALSE(SplitGatewayReply("1.0.6|500").VersionHasControlByte());
    EXPECT_TRUE(SplitGatewayReply("1.0\r\n6|500").VersionHasControlByte());
    EXPECT_TRUE(SplitGatewayReply("1.0.6\n|500").VersionHasControlByte());
    EXPECT_TRUE(SplitGatewayReply(std::string("1.0\0", 4) + "6|5").VersionHasControlByte());
    EXPECT_TRUE(SplitGatewayReply("1.0.6\x7f|5").VersionHasControlByte());
    // Past the 9 characters kept, a control byte is dropped with the rest of the piece.
    EXPECT_FALSE(SplitGatewayReply("1.0.6-beta\n|5").VersionHasControlByte());
    // The size piece may end with a line break.
    EXPECT_FALSE(SplitGatewayReply("1.0.6|500\r\n").VersionHasControlByte());
}

TEST(GatewayReplyTest, CutKeepsWholeCp949Characters) {
    // "1.0.6-" then two-byte characters (0xB0 0xA1): 9 bytes would split the second one.
    const std::string body = "1.0.6-\xB0\xA1\xB0\xA1|5";
    EXPECT_EQ(SplitGatewayReply(body).version, "1.0.6-\xB0\xA1");
}

}  // namespace
}  // namespace pellora::updater
