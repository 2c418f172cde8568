/*
 * Tests the request-target helpers. UrlEncode percent-encodes every byte outside letters, digits
 * and "-._~" with upper-case hex, and keeps "/" only when asked. NormalizeTarget gives a path
 * exactly one leading slash, and BuildTarget joins a path and its parameters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/http_get.h"

namespace pellora {
namespace {

struct EncodeCase {
    std::string in;
    bool keepSlash;
    std::string out;
};

TEST(UrlEncode, EncodesEveryByteOutsideTheUnreservedSet) {
    const EncodeCase cases[] = {
        {"", false, ""},
        {"AZaz09-._~", false, "AZaz09-._~"},
        {"a b", false, "a%20b"},
        {"x/y/c.jpg", false, "x%2Fy%2Fc.jpg"},
        {"x/y/c.jpg", true, "x/y/c.jpg"},
        {"a&b=c?d#e%f+g", false, "a%26b%3Dc%3Fd%23e%25f%2Bg"},
        {"\r\n\"'\\|", true, "%0D%0A%22%27%5C%7C"},
        {std::string("\0\x7f", 2), false, "%00%7F"},
        // CP949 bytes of a Korean word go out byte by byte, upper-case hex.
        {"\xC8\xAB\xB1\xE6\xB5\xBF", false, "%C8%AB%B1%E6%B5%BF"},
        {"\xFF", true, "%FF"},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UrlEncode(c.in, c.keepSlash), c.out) << "input ";
    }
}

TEST(RequestTarget, HasExactlyOneLeadingSlash) {
    // All leading slashes collapse to one, while a doubled slash inside the path stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"", "/"},
        {"/", "/"},
        {"ClientStatview.jsp", "/ClientStatview.jsp"},
        {"/setsmsmsg.jsp", "/setsmsmsg.jsp"},
        {"///fileSave/a.jpg", "/fileSave/a.jpg"},
        {"a//b", "/a//b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeTarget(in), out) << in;
}

// Names go out as written and values percent-encoded. A path that already holds "?" gets its
// parameters after "&", and an empty value still writes "name=".
TEST(RequestTarget, EncodesQueryValuesButNotNames) {
    EXPECT_EQ(BuildTarget("getsmsmsg.jsp"), "/getsmsmsg.jsp");
    EXPECT_EQ(BuildTarget("ClientStatview.jsp", {{"mode", "stat_acc"}, {"cid", "user1"}}),
              "/ClientStatview.jsp?mode=stat_acc&cid=user1");
    // An id or index holding separators cannot add parameters of its own.
    EXPECT_EQ(BuildTarget("/delsmsmsg.jsp", {{"cid", "a&idx=1"}, {"idx", "7 8"}}),
              "/delsmsmsg.jsp?cid=a%26idx%3D1&idx=7%208");
    EXPECT_EQ(BuildTarget("delcallback.jsp?mode=stat_acc", {{"callback", "010-1234"}}),
              "/delcallback.jsp?mode=stat_acc&callback=010-1234");
    EXPECT_EQ(BuildTarget("x", {{"v", ""}}), "/x?v=");
}

}  // namespace
}  // namespace pellora
