// Golden bytes of the login request and decoding of the server's messages.
#include "client/shell/login_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace pellora::login {
namespace {

// Each int is cast to one char, so values such as 0xFF give the raw byte 255 with no encoding
// step.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST(LoginRequest, ShortIdAndPasswordAreZeroPadded) {
    const std::string request = BuildLoginRequest("user1", "pw");
    // The header is command 1 and body length 0x20, that is 32. The body is two 16-byte fields, id
    // then password, for 8 + 32 = 40 bytes.
    std::string expected = Bytes({0, 0, 0, 1, 0, 0, 0, 0x20});
    // "user1" is 5 bytes, so 11 NULs fill its 16-byte field.
    expected += std::string("user1") + std::string(11, '\0');
    expected += std::string("pw") + std::string(14, '\0');
    ASSERT_EQ(request.size(), 40u);
    EXPECT_EQ(request, expected);
}

TEST(LoginRequest, SixteenByteIdHasNoTerminator) {
    // The id fills its field exactly, so no NUL follows it and the password field still starts at
    // offset 24.
    const std::string id = "abcdefghijklmnop";  // 16 bytes
    const std::string pw =
        "\xB0\xA1\xB3\xAA"
        "1234";  // CP949 "가나1234"
    const std::string request = BuildLoginRequest(id, pw);
    ASSERT_EQ(request.size(), 40u);
    EXPECT_EQ(request.substr(8, 16), id);
    // The password is 8 bytes: 4 CP949 bytes plus "1234". Eight NULs complete its field.
    EXPECT_EQ(request.substr(24, 16), pw + std::string(8, '\0'));
}

TEST(LoginReplyDecode, FieldsAndText) {
    ServerMessage m;
    m.command = kCmdLoginReply;
    // The bytes FF FF FF FE, read big-endian as signed, give -2. The text is cut at its first NUL.
    m.body = Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFE}) + "GOLD" + std::string(12, '\0');
    m.length = static_cast<int>(m.body.size());
    const LoginReply reply = DecodeLoginReply(m);
    EXPECT_EQ(reply.result, 0);
    EXPECT_EQ(reply.value, -2);
    EXPECT_EQ(reply.text, "GOLD");
}

TEST(LoginReplyDecode, FullSixteenByteTextIsKeptWhole) {
    ServerMessage m;
    // 7F FF FF FF is the largest signed 32-bit value. A text with no NUL in its 16 bytes is kept
    // whole, and "extra" beyond the field is ignored.
    m.body = Bytes({0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}) + "ABCDEFGHIJKLMNOP" + "extra";
    const LoginReply reply = DecodeLoginReply(m);
    EXPECT_EQ(reply.value, 2147483647);
    EXPECT_EQ(reply.text, "ABCDEFGHIJKLMNOP");
}

TEST(LoginReplyDecode, ShortMessageReadsZeroPastItsEnd) {
    ServerMessage m;
    // Result 2 is read from the first 4 bytes. The value has only 2 of its 4 bytes, so it reads 0,
    // and the text field is absent, so the text is empty.
    m.body = Bytes({0, 0, 0, 2, 0, 0});  // result 2, half a value
    const LoginReply reply = DecodeLoginReply(m);
    EXPECT_EQ(reply.result, 2);
    EXPECT_EQ(reply.value, 0);
    EXPECT_EQ(reply.text, "");
}

TEST(SendResultDecode, StatusAndCount) {
    ServerMessage m;
    // Status 1, and count 00 00 01 00 is 256.
    m.body = Bytes({0, 0, 0, 1, 0, 0, 0x01, 0x00});
    const SendResult r = DecodeSendResult(m);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.count, 256);
    // Cutting the body to 4 bytes removes the count, which then reads 0.
    m.body.resize(4);
    EXPECT_EQ(DecodeSendResult(m).count, 0);
}

}  // namespace
}  // namespace pellora::login
