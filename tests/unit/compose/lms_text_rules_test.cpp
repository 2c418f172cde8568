// The LMS title and body limits: counts with CR LF as one byte, cuts to whole characters.
#include "client/compose/lms_text_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp949.h"

namespace pellora {
namespace {

// Builds text that counts as fill bytes. Each "x\r\n" counts two (CR LF is one), and fill minus
// breaks 'y' bytes follow, so fill must be at least breaks. For breaks 10 and fill 1990: 30 + 1980
// = 2010 raw bytes, counted 20 + 1980 = 2000.
std::string Lines(int breaks, std::size_t fill) {
    std::string text;
    for (int i = 0; i < breaks; ++i) text += "x\r\n";
    return text + std::string(fill - breaks, 'y');
}

TEST(LmsTextRules, CountsAndCutsAtTheirLimits) {
    const std::string ga = cp949::FromUtf8("가");
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::size_t count;
        bool over;
        std::string cut;
    };
    // count is the length with CR LF as one byte, and over tells whether it passes limit. cut is
    // the trimmed text, left empty when nothing is over. In the double-byte case, 1999 + 2 = 2001,
    // and cutting at 2000 would split the character, so the whole character goes.
    const Case cases[] = {
        {"body at the limit stays", std::string(2000, 'a'), kLmsBodyLimit, 2000, false, ""},
        {"one byte more is cut", std::string(2001, 'a'), kLmsBodyLimit, 2001, true,
         std::string(2000, 'a')},
        // 10 line breaks: 2010 bytes of text count as 2000.
        {"line breaks count one", Lines(10, 1990), kLmsBodyLimit, 2000, false, ""},
        {"a double-byte character is not split", std::string(1999, 'a') + ga, kLmsBodyLimit, 2001,
         true, std::string(1999, 'a')},
        {"title at the limit stays", std::string(64, 't'), kLmsTitleLimit, 64, false, ""},
        {"65th title byte is cut", std::string(65, 't'), kLmsTitleLimit, 65, true,
         std::string(64, 't')},
        {"a line break at the cut stays whole", std::string(63, 't') + "\r\nu", kLmsTitleLimit, 65,
         true, std::string(63, 't') + "\r\n"},
        {"empty", "", kLmsTitleLimit, 0, false, ""},
    };
    // In the line-break case, 63 't' + CR LF + 'u' counts 65; the cut keeps the CR LF whole,
    // giving a count of 64.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LmsCheck check = CheckLmsText(c.text, c.limit);
        EXPECT_EQ(check.count, c.count);
        EXPECT_EQ(check.over, c.over);
        EXPECT_EQ(check.cut, c.cut);
        if (check.over) {
            // Whatever is cut, what remains must fit the limit by the same CR LF counting.
            EXPECT_LE(cp949::MessageLength(check.cut), c.limit);
        }
    }
}

TEST(LmsTextRules, CounterLabel) {
    // The label is the count over the body limit of 2000, in bytes.
    EXPECT_EQ(LmsCounterText(0), "0 / 2000 byte");
    EXPECT_EQ(LmsCounterText(2000), "2000 / 2000 byte");
}

}  // namespace
}  // namespace pellora
