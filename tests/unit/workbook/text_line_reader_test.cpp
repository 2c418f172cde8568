// Reading text files into lines: line ends, encodings, long lines, limits.

#include "client/send/text_line_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp949.h"
#include "workbook_fixtures.h"

namespace pellora {
namespace {

// Collects each item's m_szText in order, so that results compare as plain strings.
std::vector<std::string> Texts(const std::vector<CTextLineItem>& items) {
    std::vector<std::string> out;
    for (const CTextLineItem& item : items) out.push_back(item.m_szText);
    return out;
}

// Writes the bytes to f.txt, reads them back with ReadLines expecting Ok, and returns the texts of
// the lines.
std::vector<std::string> ReadBack(std::string_view bytes) {
    test::TempFolder dir;
    test::WriteAll(dir.File("f.txt"), bytes);
    std::vector<CTextLineItem> lines;
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("f.txt"), lines), TextReadResult::Ok);
    return Texts(lines);
}

TEST(CTextLineReader, LineEndsAndEncodings) {
    const std::string hongCp949 = cp949::FromUtf8("홍길동");
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line ends only at LF, and only one CR right before it is dropped, so a lone CR, or the
    // first of two, stays in the text. A final LF adds no empty line. UTF-8, with or without its
    // byte order mark, comes back as CP949, CP949 passes through unchanged, and a NUL ends a
    // line's text at that byte.
    const std::vector<Case> cases = {
        {"CR LF", "a,1\r\nb,2\r\n", {"a,1", "b,2"}},
        {"lone LF, no final line end", "a\nb", {"a", "b"}},
        {"empty lines are kept", "a\n\n\nb\n", {"a", "", "", "b"}},
        {"a lone CR stays in the line", "a\rb\r\n", {"a\rb"}},
        {"CR CR LF keeps one CR", "a\r\r\n", {"a\r"}},
        {"empty file", "", {}},
        {"only a line end", "\r\n", {""}},
        {"UTF-8 text", "홍길동,010\n", {hongCp949 + ",010"}},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF홍길동\r\n", {hongCp949}},
        {"CP949 text", hongCp949 + ",010\r\n", {hongCp949 + ",010"}},
        {"bytes up to a NUL", std::string("ab\0cd\nef", 8), {"ab", "ef"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadBack(c.bytes), c.lines) << c.name;
}

TEST(CTextLineReader, LongLinesContinueInPiecesOfWholeCharacters) {
    // 2,500 single-byte characters: 1023 + 1023 + 454.
    std::vector<std::string> lines = ReadBack(std::string(2500, 'a') + "\r\nz\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(lines[1].size(), 1023u);
    EXPECT_EQ(lines[2].size(), 454u);
    EXPECT_EQ(lines[3], "z");

    // One byte, then two-byte characters: a piece never ends between the two bytes.
    const std::string ga = cp949::FromUtf8("가");
    std::string line = "a";
    for (int i = 0; i < 1250; ++i) line += ga;  // 2,501 bytes
    lines = ReadBack(line + "\n");
    // The first piece fits 1 + 511 * 2 = 1023 bytes. The second stops at 1022, because a 512th
    // character would reach 1024. The rest is 2501 - 2045 = 456 bytes.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 1023u);  // "a" + 511 characters
    EXPECT_EQ(lines[1].size(), 1022u);  // 511 characters
    EXPECT_EQ(lines[2].size(), 456u);
    EXPECT_EQ(lines[0] + lines[1] + lines[2], line);
    EXPECT_EQ(lines[1].substr(0, 2), ga);

    // Exactly 1023 bytes: one line, no empty piece after it.
    EXPECT_EQ(ReadBack(std::string(1023, 'b') + "\r\nc"),
              (std::vector<std::string>{std::string(1023, 'b'), "c"}));
}

TEST(CTextLineReader, MissingOrOversizedFiles) {
    test::TempFolder dir;
    std::vector<CTextLineItem> lines;
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("none.txt"), lines), TextReadResult::CannotOpen);
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File(""), lines), TextReadResult::CannotOpen);
    {
        std::FILE* f = std::fopen(dir.File("huge.txt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Seeking to kMaxFileBytes and writing one byte gives a file of kMaxFileBytes + 1 bytes,
        // one over the limit. It must be refused with nothing added to lines.
        ASSERT_EQ(std::fseek(f, static_cast<long>(CTextLineReader::kMaxFileBytes), SEEK_SET), 0);
        std::fputc('\n', f);
        std::fclose(f);
    }
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("huge.txt"), lines), TextReadResult::TooLarge);
    EXPECT_TRUE(lines.empty());
}

TEST(CTextLineReader, AppendsToLinesAlreadyRead) {
    test::TempFolder dir;
    test::WriteAll(dir.File("a.txt"), "1\n2\n");
    test::WriteAll(dir.File("b.txt"), "3\n");
    std::vector<CTextLineItem> lines;
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("a.txt"), lines), TextReadResult::Ok);
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("b.txt"), lines), TextReadResult::Ok);
    // ReadLines appends to the vector it is given and does not clear it first.
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(CTextLineReader, HundredThousandLinesAreFast) {
    std::string bytes;
    for (int i = 0; i < 100'000; ++i) bytes += "홍길동," + std::to_string(1012345678 + i) + "\r\n";
    test::TempFolder dir;
    test::WriteAll(dir.File("many.txt"), bytes);
    std::vector<CTextLineItem> lines;
    // Only ReadLines is timed, and the time is printed, not asserted. The last line carries
    // 1012345678 + 99999.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(CTextLineReader::ReadLines(dir.File("many.txt"), lines), TextReadResult::Ok);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("100,000 UTF-8 lines: %.4f s\n", seconds);
    ASSERT_EQ(lines.size(), 100'000u);
    EXPECT_EQ(lines.back().m_szText, cp949::FromUtf8("홍길동,1012445677"));
}

TEST(CTextLineItem, CutsAtTheLimitOnACharacterBoundary) {
    const std::string ga = cp949::FromUtf8("가");
    std::string text = "x";
    for (int i = 0; i < 600; ++i) text += ga;
    // 1 + 600 * 2 = 1201 bytes are cut to "x" plus 511 characters, 1023 bytes. Without the "x", a
    // cut at 1023 would split a character, so the text stops at 1022.
    CTextLineItem item(text);
    EXPECT_EQ(item.m_szText.size(), 1023u);
    CTextLineItem odd(text.substr(1));
    EXPECT_EQ(odd.m_szText.size(), 1022u);
}

}  // namespace
}  // namespace pellora
