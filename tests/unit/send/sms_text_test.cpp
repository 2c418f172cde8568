// The SMS counter, its 90-byte cut and the escaping of saved messages.
#include "client/sending/sms_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp949.h"

namespace pellora {
namespace {

// Repeat concatenates `piece` `times` times; zero or fewer gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Holds one counter case. `kept` is compared with the text itself when the text is within the
// limit, and with the cut when it is over.
struct CountCase {
    const char* name;
    std::string utf8;   // the text as typed (CR LF line breaks)
    std::size_t count;  // the counter's value after the change
    std::string kept;   // the text left in the edit (UTF-8)
};

TEST(SmsTextTest, CountsAndCutsWithCrLfCountingOnce) {
    // ga is UTF-8 here and is converted at the loop, where each syllable takes two CP949 bytes. So
    // 45 syllables fill exactly 90 bytes.
    const std::string ga = "가";
    // "a\r\nb" counting 3 shows CR LF counts as one byte. The emoji has no CP949 form and converts
    // to a single "?", so 44 syllables plus the emoji count 88 + 1 = 89.
    const CountCase cases[] = {
        {"empty", "", 0, ""},
        {"45 syllables fill 90 bytes", Repeat(ga, 45), 90, Repeat(ga, 45)},
        {"a 46th syllable is cut", Repeat(ga, 46), 90, Repeat(ga, 45)},
        {"letter, CR LF, letter count 3", "a\r\nb", 3, "a\r\nb"},
        {"200 letters keep 90", Repeat("x", 200), 90, Repeat("x", 90)},
        {"89 letters and one line break pass", Repeat("x", 89) + "\r\n", 90,
         Repeat("x", 89) + "\r\n"},
        {"89 letters, line breaks and more text", Repeat("x", 89) + "\r\n\r\n\r\nabc", 90,
         Repeat("x", 89) + "\r\n"},
        {"a syllable is not split at the limit", Repeat("x", 89) + ga, 89, Repeat("x", 89)},
        {"an emoji counts one byte as ?", Repeat(ga, 44) + "\xF0\x9F\x98\x80", 89,
         Repeat(ga, 44) + "\xF0\x9F\x98\x80"},
        {"an emoji past the limit becomes ? in the cut", Repeat("x", 89) + "\xF0\x9F\x98\x80" + "y",
         90, Repeat("x", 89) + "?"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = cp949::FromUtf8(c.utf8);
        const SmsCheck check = CheckSmsText(text);
        // Text within the limit is counted as it stands and kept whole. Text over the limit yields
        // a cut, which is counted again to show the cut itself is no longer over.
        if (!check.over) {
            EXPECT_EQ(check.count, c.count);
            EXPECT_EQ(cp949::FromUtf8(c.kept), text);
            continue;
        }
        // The cut text is counted again and stays.
        const SmsCheck again = CheckSmsText(check.cut);
        EXPECT_FALSE(again.over);
        EXPECT_EQ(again.count, c.count);
        EXPECT_EQ(check.cut, cp949::FromUtf8(c.kept));
    }
}

TEST(SmsTextTest, CounterTextHasItsForm) {
    EXPECT_EQ(SmsCounterText(0), "0 / 90 byte");
    EXPECT_EQ(SmsCounterText(90), "90 / 90 byte");
}

TEST(SmsTextTest, SavedMessageEscaping) {
    // A backslash is doubled and a quote gains a backslash. Only a CR directly before an LF is
    // dropped, so a lone CR or a lone LF passes unchanged.
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\\b'c", "a\\\\b\\'c"},
        {"line1\r\nline2", "line1\nline2"},
        {"\\'", "\\\\\\'"},
        {"lone\rcr and lone\nlf", "lone\rcr and lone\nlf"},
        {cp949::FromUtf8("한글 '인용'"), cp949::FromUtf8("한글 \\'인용\\'")},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeSavedMessage(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace pellora
