// Reading text files into lines: line ends, encodings, long lines, limits.

#include "client/recipients/text_line_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "client/recipients/text_lines.h"
#include "platform/cp949.h"
#include "tests/support/workbook/workbook_fixtures.h"

namespace pellora {
namespace {

// Texts collects each item's m_szText in order.
std::vector<std::string> Texts(const std::vector<CTextLineItem>& items) {
    std::vector<std::string> out;
    for (const CTextLineItem& item : items) out.push_back(item.m_szText);
    return out;
}

// ReadBack writes the bytes to a file, reads it whole and expects Ok, so every case here also
// checks that the read succeeds.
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
    // These cases show the line rules. Only the CR directly before an LF is dropped, and an empty
    // file gives no line while "\r\n" gives one empty line. UTF-8 becomes CP949 with its byte
    // order mark removed, and a NUL ends a line's text without ending the file.
    for (const Case& c : cases) EXPECT_EQ(ReadBack(c.bytes), c.lines) << c.name;
}

// Whether a file is UTF-8, at the edges of well-formed sequences: a file that is not is taken
// byte for byte as CP949, one that is becomes CP949. The expected lines are literal bytes.
TEST(CTextLineReader, MalformedUtf8IsReadAsCp949) {
    // Each case is checked three ways: IsUtf8's verdict, the line read with a trailing LF, and the
    // line read at the very end of the file.
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
        std::string line;  // the line the file gives
    };
    // Files judged UTF-8 are converted, and a character with no CP949 form becomes "?". Files
    // judged not UTF-8 come back byte for byte.
    const std::vector<Case> cases = {
        {"가", "\xEA\xB0\x80", true, "\xB0\xA1"},
        {"first two-byte character", "\xC2\xB7", true, "\xA1\xA4"},
        {"overlong two bytes", "\xC0\xAF", false, "\xC0\xAF"},
        {"overlong two bytes, highest", "\xC1\xBF", false, "\xC1\xBF"},
        {"overlong three bytes", "\xE0\x80\xAF", false, "\xE0\x80\xAF"},
        {"overlong three bytes, highest", "\xE0\x9F\xBF", false, "\xE0\x9F\xBF"},
        {"first three-byte character", "\xE0\xA0\x80", true, "?"},
        {"first surrogate", "\xED\xA0\x80", false, "\xED\xA0\x80"},
        {"last surrogate", "\xED\xBF\xBF", false, "\xED\xBF\xBF"},
        {"just below the surrogates", "\xED\x9F\xBF", true, "?"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false, "\xF0\x8F\xBF\xBF"},
        {"first four-byte character", "\xF0\x90\x80\x80", true, "?"},
        {"last character", "\xF4\x8F\xBF\xBF", true, "?"},
        {"beyond the last character", "\xF4\x90\x80\x80", false, "\xF4\x90\x80\x80"},
        {"no such lead", "\xF5\x80\x80\x80", false, "\xF5\x80\x80\x80"},
        {"continuation as lead", "\x80\x41", false, "\x80\x41"},
        {"lead without its last byte", "a\xEA\xB0", false, "a\xEA\xB0"},
        {"bad last byte", "\xEA\xB0\x41", false, "\xEA\xB0\x41"},
        {"CP949 pair", "\xB0\xA1", false, "\xB0\xA1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CTextLineReader::IsUtf8(c.bytes), c.utf8);
        EXPECT_EQ(ReadBack(c.bytes + "\n"), std::vector<std::string>{c.line});
        EXPECT_EQ(ReadBack(c.bytes), std::vector<std::string>{c.line}) << "at the end of the file";
    }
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
    // One byte plus 1250 two-byte characters is 1 + 2500 = 2,501 bytes.
    for (int i = 0; i < 1250; ++i) line += ga;  // 2,501 bytes
    lines = ReadBack(line + "\n");
    ASSERT_EQ(lines.size(), 3u);
    // The first piece is 1 + 511 × 2 = 1023. A second piece of 1023 would split a character, so it
    // takes 1022, leaving 2501 − 1023 − 1022 = 456.
    EXPECT_EQ(lines[0].size(), 1023u);  // "a" + 511 characters
    EXPECT_EQ(lines[1].size(), 1022u);  // 511 characters
    EXPECT_EQ(lines[2].size(), 456u);
    EXPECT_EQ(lines[0] + lines[1] + lines[2], line);
    // The second piece begins on a whole character, which shows the cut never falls between its
    // two bytes.
    EXPECT_EQ(lines[1].substr(0, 2), ga);

    // Exactly 1023 bytes: one line, no empty piece after it.
    EXPECT_EQ(ReadBack(std::string(1023, 'b') + "\r\nc"),
              (std::vector<std::string>{std::string(1023, 'b'), "c"}));
}

TEST(CTextLineReader, MissingOrOversizedFiles) {
    test::TempFolder dir;
    std::vector<CTextLineItem> lines;
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("none.txt"), lines), TextReadResult::CannotOpen);
    // An empty name and a missing file both give CannotOpen.
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File(""), lines), TextReadResult::CannotOpen);
    {
        std::FILE* f = std::fopen(dir.File("huge.txt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Seeking to kMaxFileBytes and writing one byte makes the file kMaxFileBytes + 1 bytes
        // long, one past the bound.
        ASSERT_EQ(std::fseek(f, static_cast<long>(CTextLineReader::kMaxFileBytes), SEEK_SET), 0);
        std::fputc('\n', f);
        std::fclose(f);
    }
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("huge.txt"), lines), TextReadResult::TooLarge);
    // A refused file appends no line to `lines`.
    EXPECT_TRUE(lines.empty());
}

TEST(CTextLineReader, AppendsToLinesAlreadyRead) {
    test::TempFolder dir;
    test::WriteAll(dir.File("a.txt"), "1\n2\n");
    test::WriteAll(dir.File("b.txt"), "3\n");
    std::vector<CTextLineItem> lines;
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("a.txt"), lines), TextReadResult::Ok);
    // ReadLines appends to the vector rather than replacing it, so two files read in turn give 1,
    // 2, 3.
    EXPECT_EQ(CTextLineReader::ReadLines(dir.File("b.txt"), lines), TextReadResult::Ok);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"1", "2", "3"}));
}

// The time is printed; its budget belongs to the benchmark.
TEST(CTextLineReader, HundredThousandUtf8Lines) {
    std::string bytes;
    // Each line is a name and a number starting at 1012345678. The last is 1012345678 + 99,999 =
    // 1012445677.
    for (int i = 0; i < 100'000; ++i) bytes += "홍길동," + std::to_string(1012345678 + i) + "\r\n";
    test::TempFolder dir;
    test::WriteAll(dir.File("many.txt"), bytes);
    std::vector<CTextLineItem> lines;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(CTextLineReader::ReadLines(dir.File("many.txt"), lines), TextReadResult::Ok);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The time is only printed; nothing here fails on it.
    std::printf("100,000 UTF-8 lines: %.4f s\n", seconds);
    ASSERT_EQ(lines.size(), 100'000u);
    EXPECT_EQ(lines.front().m_szText, cp949::FromUtf8("홍길동,1012345678"));
    EXPECT_EQ(lines.back().m_szText, cp949::FromUtf8("홍길동,1012445677"));
}

// The lines a file gives when it is read whole: decoded at once, then split.
std::vector<std::string> WholeFileLines(std::string_view bytes) {
    std::vector<CTextLineItem> items;
    CTextLineReader::SplitLines(CTextLineReader::DecodeFileText(bytes), items);
    return Texts(items);
}

// StreamedLines reads the file through TextLines, blockBytes at a time, and returns every line in
// order.
std::vector<std::string> StreamedLines(const std::string& path, std::size_t block) {
    TextLines lines;
    TextReadOptions options;
    options.blockBytes = block;
    EXPECT_EQ(CTextLineReader::ReadLines(path, lines, options), TextReadResult::Ok);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.LineCount(); ++i) out.emplace_back(lines.Line(i));
    return out;
}

// Read a block at a time, every file gives the lines it gives read whole, wherever the blocks
// end: inside a character, between CR and LF, inside a long line, after a late byte that
// shows the file is no UTF-8.
TEST(CTextLineReader, BlocksGiveTheLinesOfTheWholeFile) {
    const std::string ga = "가";  // UTF-8
    const std::string gaCp = cp949::FromUtf8("가");
    std::string longUtf8;
    // Every seventh character is a one-byte "a", which shifts the two-byte characters across the
    // 1023-byte cut from piece to piece.
    for (int i = 0; i < 1300; ++i) longUtf8 += (i % 7 == 0 ? "a" : ga);
    std::string lateBad;
    for (int i = 0; i < 300; ++i) lateBad += "홍길동," + std::to_string(i) + "\r\n";
    // Three hundred UTF-8 lines are followed by CP949 bytes. So the whole file is not UTF-8, and
    // the earlier lines must match the whole-file reading as CP949.
    lateBad += "\xB1\xE8\r\nend";
    std::mt19937 random(11);
    std::string noise;
    const char pieces[] = {'a',    '\r',   '\n',   '\0',   '\x80', '\xBF', '\xC3', '\xE0',
                           '\xED', '\xF0', '\xEF', '\xBB', '\x81', '\x41', ','};
    // The noise mixes line ends, NULs, continuation bytes, lead bytes and byte order mark bytes in
    // random order, so block ends land in every kind of spot.
    for (int i = 0; i < 6000; ++i) noise += pieces[random() % sizeof pieces];
    std::string utf8Noise;
    const std::vector<std::string> utf8Pieces = {"a", "\r", "\n", ga, "€", "😀", "\r\n", "b,"};
    for (int i = 0; i < 3000; ++i) utf8Noise += utf8Pieces[random() % utf8Pieces.size()];

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CP949 lines", gaCp + ",1\r\n" + gaCp + gaCp + "\r\n\r\nx"},
        {"UTF-8 lines", ga + ",1\r\n\n" + ga + "\r\r\n"},
        {"byte order mark", "\xEF\xBB\xBF" + ga + "\r\n" + ga},
        {"byte order mark, then no UTF-8", "\xEF\xBB\xBF\xB1\xE8\r\nz\n"},
        {"the mark alone", "\xEF\xBB\xBF"},
        {"less than the mark", "\xEF\xBB"},
        {"two line ends", "\r\n"},
        {"long UTF-8 line", longUtf8 + "\r\n" + longUtf8},
        {"long CP949 line", std::string(2500, 'x') + gaCp + std::string(1500, 'y') + "\r"},
        {"long line ending in CR before LF", std::string(1023, 'c') + "\r\n"},
        {"long CP949 line ending in CR before LF", gaCp + std::string(1021, 'c') + "\r\nd"},
        {"UTF-8 until a late CP949 name", lateBad},
        {"sequence cut at the end", "ab\xE0\xA0"},
        {"run of continuation bytes", "a" + std::string(40, '\x80') + "\n"},
        {"noise", noise},
        {"long UTF-8 noise", utf8Noise},
        {"NUL inside lines", std::string("a\0b\nc\0\0\r\n", 10)},
    };
    test::TempFolder dir;
    for (const auto& c : cases) {
        const std::string path = dir.File("f.txt");
        test::WriteAll(path, c.bytes);
        const std::vector<std::string> whole = WholeFileLines(c.bytes);
        // The sizes run from one byte, where every boundary falls inside something, to 1u << 20 =
        // 1,048,576 bytes, larger than any case, where one block covers the whole file.
        for (const std::size_t block : {1u, 2u, 3u, 5u, 7u, 64u, 1024u, 1u << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
            EXPECT_EQ(StreamedLines(path, block), whole);
        }
    }
}

// The progress rises to 1 and never goes back, also when a file is read again as CP949; a
// read stopped by its progress appends nothing, nor does a file over the bound.
TEST(CTextLineReader, ProgressAndStop) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += "홍길동," + std::to_string(i) + "\n";
    // The last line is CP949, so the UTF-8 reading of the 5,000 lines before it does not stand and
    // the file is read again.
    bytes += cp949::FromUtf8("김") + "\n";  // the last line is CP949: a second pass
    test::TempFolder dir;
    const std::string path = dir.File("p.txt");
    test::WriteAll(path, bytes);

    TextLines lines;
    // The line added beforehand must stay first. One plus 5,000 plus 1 gives the expected 5,002
    // lines.
    lines.AddLine("kept");
    std::vector<double> seen;
    TextReadOptions options;
    options.blockBytes = 4096;
    options.progress = [&](double f) {
        seen.push_back(f);
        return true;
    };
    ASSERT_EQ(CTextLineReader::ReadLines(path, lines, options), TextReadResult::Ok);
    EXPECT_EQ(lines.LineCount(), 5002u);
    EXPECT_EQ(lines.Line(0), "kept");
    EXPECT_EQ(lines.Line(5001), cp949::FromUtf8("김"));
    ASSERT_GT(seen.size(), 10u);
    // Progress must never fall, not even when the second pass starts, and must end at exactly 1.0.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << i;
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);

    // Returning false once progress reaches half stops the read as Cancelled and appends nothing,
    // so the count stays 5,002.
    options.progress = [](double f) { return f < 0.5; };
    EXPECT_EQ(CTextLineReader::ReadLines(path, lines, options), TextReadResult::Cancelled);
    EXPECT_EQ(lines.LineCount(), 5002u);

    // A sparse file just over the bound, with lines at both ends.
    const std::string huge = dir.File("huge.txt");
    // The tail starts at offset kMaxFileBytes, so the file passes the bound. It is refused with
    // TooLarge and nothing is appended.
    test::WriteSparse(huge, "hong,010\n", CTextLineReader::kMaxFileBytes, "\nkim,011\n");
    EXPECT_EQ(CTextLineReader::ReadLines(huge, lines), TextReadResult::TooLarge);
    EXPECT_EQ(lines.LineCount(), 5002u);
}

// A file of exactly the bound is read whole; one that grows past the bound while it is read is
// refused and gives no line.
TEST(CTextLineReader, TheBoundHoldsAtItsEdgeAlsoForAFileThatGrows) {
    test::TempFolder dir;
    const std::string path = dir.File("edge.txt");
    // The tail "\nb,2\n" is five bytes, so kMaxFileBytes − 5 + 5 puts the file at exactly the
    // bound.
    test::WriteSparse(path, "a,1\n", CTextLineReader::kMaxFileBytes - 5, "\nb,2\n");
    for (const bool grows : {false, true}) {
        SCOPED_TRACE(grows ? "grows by a byte while read" : "exactly the bound");
        TextLines lines;
        TextReadOptions options;
        // Blocks of 4 << 20 = 4 MiB mean many blocks remain after the first progress call.
        options.blockBytes = 4 << 20;
        int progressCalls = 0;
        options.progress = [&](double) {
            // On the first progress call a byte is appended, taking the file one past the bound
            // while it is being read. The read is expected to end TooLarge with no line kept.
            if (++progressCalls == 1 && grows) {
                std::FILE* f = std::fopen(path.c_str(), "ab");
                std::fputc('\n', f);
                std::fclose(f);
            }
            return true;
        };
        const TextReadResult result = CTextLineReader::ReadLines(path, lines, options);
        EXPECT_GT(progressCalls, 0) << "the read started";
        if (grows) {
            EXPECT_EQ(result, TextReadResult::TooLarge);
            EXPECT_EQ(lines.LineCount(), 0u);
        } else {
            ASSERT_EQ(result, TextReadResult::Ok);
            // Read at the bound, the first and last lines come through intact, and the run of NUL
            // bytes between them is not checked.
            ASSERT_GE(lines.LineCount(), 2u);
            EXPECT_EQ(lines.Line(0), "a,1");
            EXPECT_EQ(lines.Line(lines.LineCount() - 1), "b,2");
        }
    }
}

TEST(CTextLineItem, CutsAtTheLimitOnACharacterBoundary) {
    const std::string ga = cp949::FromUtf8("가");
    std::string text = "x";
    for (int i = 0; i < 600; ++i) text += ga;
    // "x" plus 600 two-byte characters is 1,201 bytes. The item keeps "x" + 511 characters = 1023.
    CTextLineItem item(text);
    EXPECT_EQ(item.m_szText.size(), 1023u);
    // Without the leading "x", 1023 would split a character, so the item stops at 1022.
    CTextLineItem odd(text.substr(1));
    EXPECT_EQ(odd.m_szText.size(), 1022u);
}

}  // namespace
}  // namespace pellora
