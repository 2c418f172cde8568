#include "platform/cp949.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace pellora::cp949 {
namespace {

struct EncodeCase {
    const char* utf8;
    std::string cp949;
};

TEST(Cp949, FromUtf8Table) {
    const std::vector<EncodeCase> cases = {
        {"", ""},
        {"abc 123\r\n", "abc 123\r\n"},
        {"가", "\xB0\xA1"},
        {"똠", "\x8C\x63"},  // outside the older Korean code page
        {"햏", "\xC1\x64"},  // likewise
        {"a가b",
         "a\xB0\xA1"
         "b"},
        {"€·", "\xA2\xE6\xA1\xA4"},
        {"😀", "?"},  // a character beyond the code page: one "?"
        {"a😀b", "a?b"},
        {"กข", "??"},       // Thai is not in the code page
        {"\xFF", "?"},      // invalid UTF-8 byte
        {"\xEA\xB0", "?"},  // truncated sequence
        {"\xEA\xB0"
         "a",
         "?a"},                   // truncated, then a valid character
        {"\xED\xA0\x80", "???"},  // encoded surrogate
        {"\xED\xBF\xBF", "???"},  // the last surrogate
        {"\xED\x9F\xBF", "?"},    // U+D7FF, just below them: one character, not in the code page
        {"\xC0\xAF", "??"},       // overlong slash
        {"\xC1\xBF", "??"},       // overlong DEL
        {"\xE0\x80\xAF", "???"},  // overlong slash in three bytes
        {"\xE0\x9F\xBF", "???"},  // overlong U+07FF
        {"\xE0\xA0\x80", "?"},    // U+0800, the first three-byte character
        {"\xF0\x8F\xBF\xBF", "????"},  // overlong U+FFFF
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", "????"},  // no such lead byte
        {"\xC2\xB7", "\xA1\xA4"},      // the first two-byte lead
        {"\xE2\x82", "?"},             // cut before its last byte: one character lost
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), c.cp949);
    }
    EXPECT_EQ(FromUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp949, ToUtf8Table) {
    const std::vector<EncodeCase> cases = {
        {"abc\r\n", "abc\r\n"},
        {"가나", "\xB0\xA1\xB3\xAA"},
        {"똠햏", "\x8C\x63\xC1\x64"},
        {"\xEF\xBF\xBD", "\xB0"},  // lone lead byte at the end
        {"\xEF\xBF\xBD", "\x80"},  // no character starts with 0x80
        {"\xEF\xBF\xBD"
         "A",
         "\x80\x41"},  // not even before a trail byte
        {"\xEF\xBF\xBD\xEF\xBF\xBD", "\x80\xA1"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", "\xFF\xA1"},
        {"\xEA\xB0\x80"
         "A",
         "\xB0\xA1\x41"},
        {"\xEF\xBF\xBD"
         ",",
         "\xB0\x2C"},                  // a lead before a byte that trails nothing
        {"\xEA\xB0\x82", "\x81\x41"},  // the first lead with the first trail
        {"\xEA\xB4\x93", "\x81\xFE"},  // and with the last
        {"\xED\x9E\x9D", "\xC8\xFE"},
        {"\xEF\xBF\xBD", "\xFE\xFE"},  // the last pair holds no character
        // The edges of the trail bytes: 0x41-0x5A, 0x61-0x7A, 0x81-0xFE; any other byte after
        // a lead stays a character of its own.
        {"\xEA\xB0\xB4", "\x81\x5A"},
        {"\xEA\xB0\xB5", "\x81\x61"},
        {"\xEA\xB1\x95", "\x81\x7A"},
        {"\xEA\xB1\x96", "\x81\x81"},
        {"\xEF\xBF\xBD@", "\x81\x40"},
        {"\xEF\xBF\xBD[", "\x81\x5B"},
        {"\xEF\xBF\xBD`", "\x81\x60"},
        {"\xEF\xBF\xBD{", "\x81\x7B"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", "\x81\x80"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", "\x81\xFF"},
        {"\xEF\xBF\xBD", "\xFF"},
        {"\xEF\xBF\xBD", "\xC9\xA1"},  // well-formed pair without a character
        {"a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b",
         "a\x80\xFF"
         "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(ToUtf8(c.cp949), std::string(c.utf8));
    }
    // The lead before a tab decodes to U+FFFD and the tab survives.
    EXPECT_EQ(ToUtf8("\xB0\x09"
                     "A"),
              "\xEF\xBF\xBD\tA");
    EXPECT_FALSE(ToUtf8("\xFF").empty());
}

TEST(Cp949, EveryHangulSyllableRoundTrips) {
    std::string utf8;
    for (char32_t cp = 0xAC00; cp <= 0xD7A3; ++cp) {
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
    const std::string bytes = FromUtf8(utf8);
    ASSERT_EQ(bytes.size(), 11172u * 2);
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    EXPECT_EQ(ToUtf8(bytes), utf8);
    EXPECT_TRUE(Encodable(utf8));
}

TEST(Cp949, FirstUseFromManyThreadsAgrees) {
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] { results[i] = FromUtf8("똠방각하"); });
    }
    for (auto& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r, results[0]);
    EXPECT_EQ(ToUtf8(results[0]), "똠방각하");
}

TEST(Cp949, Encodable) {
    EXPECT_TRUE(Encodable(""));
    EXPECT_TRUE(Encodable("abc 가나 똠"));
    EXPECT_FALSE(Encodable("a😀"));
    EXPECT_FALSE(Encodable("ก"));
    EXPECT_FALSE(Encodable("\xFF"));
}

TEST(Cp949, CharLengthAndCutBytes) {
    const std::string text =
        "a\xB0\xA1"
        "b\xB0";  // a 가 b, lone lead at the end
    EXPECT_EQ(CharLength(text, 0), 1u);
    EXPECT_EQ(CharLength(text, 1), 2u);
    EXPECT_EQ(CharLength(text, 3), 1u);
    EXPECT_EQ(CharLength(text, 4), 1u);
    EXPECT_EQ(CharLength("\xB0\r", 0), 1u);
    EXPECT_EQ(CharLength(text, 5), 0u);
    // A text that ends on a lead byte whose trail lies just beyond it in memory: nothing past
    // the end is read.
    const std::string pair = "x\xB0\xA1";
    const std::string_view cut = std::string_view(pair).substr(0, 2);
    EXPECT_EQ(CharLength(cut, 1), 1u);
    EXPECT_EQ(CutMessage(cut, 2), cut);
    EXPECT_EQ(ToUtf8(cut), "x\xEF\xBF\xBD");
    // Likewise a UTF-8 text that ends inside a character whose last byte lies beyond it.
    const std::string ga = "\xEA\xB0\x80";  // 가
    EXPECT_EQ(FromUtf8(std::string_view(ga).substr(0, 2)), "?");
    EXPECT_FALSE(Encodable(std::string_view(ga).substr(0, 2)));
    struct Cut {
        std::size_t max;
        std::string expected;
    };
    for (const Cut& c : std::vector<Cut>{{0, ""},
                                         {1, "a"},
                                         {2, "a"},  // the limit falls on the lead byte
                                         {3, "a\xB0\xA1"},
                                         {4,
                                          "a\xB0\xA1"
                                          "b"},
                                         {5, text},
                                         {99, text}}) {
        EXPECT_EQ(CutBytes(text, c.max), c.expected) << c.max;
    }
}

TEST(Cp949, MessageLengthCountsCrLfOnce) {
    EXPECT_EQ(MessageLength(""), 0u);
    EXPECT_EQ(MessageLength("a\r\nb"), 3u);
    EXPECT_EQ(MessageLength("\r\r\n\n"), 3u);
    EXPECT_EQ(MessageLength("\xB0\xA1\r\n"), 3u);
}

TEST(Cp949, CutMessageKeepsPairsAndCharacters) {
    struct Cut {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    const std::vector<Cut> cases = {
        {"ab\r\ncd", 2, "ab"},
        {"ab\r\ncd", 3, "ab\r\n"},
        {"ab\r\ncd", 4, "ab\r\nc"},
        {"\xB0\xA1\r\n", 1, ""},
        {"\xB0\xA1\r\n", 2, "\xB0\xA1"},
        {"\xB0\xA1\r\n", 3, "\xB0\xA1\r\n"},
        {"a\xB0\xA1", 2, "a"},
        {"a\r", 1, "a"},
        {"a\r", 2, "a\r"},
        {"\r\n\r\n", 1, "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at most " << c.max);
        EXPECT_EQ(CutMessage(c.text, c.max), c.expected) << c.max;
        EXPECT_LE(MessageLength(CutMessage(c.text, c.max)), c.max);
    }
}

TEST(Cp949, LineBreakHelpers) {
    EXPECT_EQ(LfToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(LfToCrLf("\n\n"), "\r\n\r\n");
    EXPECT_EQ(LfToCrLf("a\rb"), "a\rb");
    EXPECT_EQ(CrLfToLf("a\r\nb\r\r\nc\r"), "a\nb\r\nc\r");
    EXPECT_EQ(CrLfToLf(LfToCrLf("x\ny\n")), "x\ny\n");
}

}  // namespace
}  // namespace pellora::cp949
