// The palettes' symbol table: ids, order, bytes and the characters they stand for.
#include "client/compose/special_char_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/cp949.h"

namespace pellora {
namespace {

// The symbols as the user sees them, row by row.
const char* const kExpected[kSpecialCharRows] = {
    "＠＼《》「」『』【】", "⊙∑▤▥▦▧▨▲△▶",   "▷▼▽◀◁◆◇◈◎◐", "◑↑↗→☞↘↓↙←☜",
    "↖↔━┃┏┓┗┛┣┫",           "┳┻╋▒￥§※㉿☆★", "☎☏♀♂♠♡♣♤♥♧", "♨♪♬€㈜㏂㏘™πΩ",
};

// The ids run 1000, 1022, 1026 to 1037, then 1005, 1023 and 1039, then 1049 to 1111: 2 + 12 + 3 +
// 63 = 80, one for each symbol of the eight rows of ten. The gap id 1038 and ids outside the range
// map to -1.
TEST(SpecialCharTable, ButtonsRunInTemplateOrderWithTheirIds) {
    std::vector<int> expected = {1000, 1022};
    for (int id = 1026; id <= 1037; ++id) expected.push_back(id);
    for (int id : {1005, 1023, 1039}) expected.push_back(id);
    for (int id = 1049; id <= 1111; ++id) expected.push_back(id);
    ASSERT_EQ(expected.size(), kSpecialCharCount);
    const auto& symbols = SpecialCharSymbols();
    for (std::size_t i = 0; i < kSpecialCharCount; ++i) {
        EXPECT_EQ(symbols[i].controlId, expected[i]) << i;
        EXPECT_EQ(SpecialCharIndex(expected[i]), static_cast<int>(i));
    }
    EXPECT_EQ(SpecialCharIndex(1038), -1);
    EXPECT_EQ(SpecialCharIndex(1112), -1);
    EXPECT_EQ(SpecialCharIndex(999), -1);
}

// Each entry is two bytes that count as one CP949 character, stored with a terminating zero.
// Decoded in order, the entries spell the rows above, all 80 differ, and an index past the end
// gives empty bytes.
TEST(SpecialCharTable, EachSymbolIsTwoCp949BytesAndTheCharacterOfItsCell) {
    std::string all;
    for (const char* row : kExpected) all += row;
    std::string decoded;
    std::set<std::string> distinct;
    const auto& symbols = SpecialCharSymbols();
    for (std::size_t i = 0; i < kSpecialCharCount; ++i) {
        const std::string bytes = SpecialCharBytes(i);
        ASSERT_EQ(bytes.size(), 2u) << i;
        EXPECT_GE(static_cast<unsigned char>(bytes[0]), 0xA1) << i;
        EXPECT_EQ(symbols[i].bytes[2], '\0') << i;
        EXPECT_EQ(cp949::CharLength(bytes, 0), 2u) << i;
        decoded += cp949::ToUtf8(bytes);
        distinct.insert(bytes);
    }
    EXPECT_EQ(decoded, all);
    EXPECT_EQ(distinct.size(), kSpecialCharCount);
    EXPECT_EQ(cp949::FromUtf8(all).size(), 2 * kSpecialCharCount);
    EXPECT_EQ(SpecialCharBytes(kSpecialCharCount), "");
}

TEST(SpecialCharTable, ChosenBytesOfTheTable) {
    struct Case {
        int id;
        unsigned char lead, trail;
    };
    // These spot checks cover both ends of the id range and the three ids listed out of numeric
    // order.
    for (const Case& c : {Case{1000, 0xA3, 0xC0}, Case{1005, 0xA2, 0xCB}, Case{1023, 0xA2, 0xCA},
                          Case{1039, 0xA2, 0xC9}, Case{1089, 0xA2, 0xDE}, Case{1111, 0xA5, 0xD8}}) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id);
        const std::string bytes = SpecialCharBytes(SpecialCharIndex(c.id));
        ASSERT_EQ(bytes.size(), 2u) << c.id;
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.lead) << c.id;
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), c.trail) << c.id;
    }
}

}  // namespace
}  // namespace pellora
