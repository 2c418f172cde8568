/*
 * Holds the single table of 80 palette symbols and answers lookups into it by position or by
 * control id. Each entry pairs a button's control id with the two CP949 bytes it types.
 * SpecialCharSymbols hands out the whole table for building the buttons. SpecialCharIndex maps a
 * clicked button's id back to its position. SpecialCharBytes gives the bytes to type for a
 * position. Positions run row by row, so position i sits in row i / 10 and column i % 10.
 */
#include "client/compose/special_char_table.h"

namespace pellora {
namespace {

// Row by row, left to right; each symbol's two CP949 bytes and a terminating zero.
constexpr std::array<SpecialCharSymbol, kSpecialCharCount> kSymbols{{
    {1000, {'\xa3', '\xc0', 0}}, {1022, {'\xa1', '\xac', 0}}, {1026, {'\xa1', '\xb6', 0}},
    {1027, {'\xa1', '\xb7', 0}}, {1028, {'\xa1', '\xb8', 0}}, {1029, {'\xa1', '\xb9', 0}},
    {1030, {'\xa1', '\xba', 0}}, {1031, {'\xa1', '\xbb', 0}}, {1032, {'\xa1', '\xbc', 0}},
    {1033, {'\xa1', '\xbd', 0}}, {1034, {'\xa2', '\xc1', 0}}, {1035, {'\xa2', '\xb2', 0}},
    {1036, {'\xa2', '\xc7', 0}}, {1037, {'\xa2', '\xc8', 0}}, {1005, {'\xa2', '\xcb', 0}},
    {1023, {'\xa2', '\xca', 0}}, {1039, {'\xa2', '\xc9', 0}}, {1049, {'\xa1', '\xe3', 0}},
    {1050, {'\xa1', '\xe2', 0}}, {1051, {'\xa2', '\xba', 0}}, {1052, {'\xa2', '\xb9', 0}},
    {1053, {'\xa1', '\xe5', 0}}, {1054, {'\xa1', '\xe4', 0}}, {1055, {'\xa2', '\xb8', 0}},
    {1056, {'\xa2', '\xb7', 0}}, {1057, {'\xa1', '\xdf', 0}}, {1058, {'\xa1', '\xde', 0}},
    {1059, {'\xa2', '\xc2', 0}}, {1060, {'\xa1', '\xdd', 0}}, {1061, {'\xa2', '\xc4', 0}},
    {1062, {'\xa2', '\xc5', 0}}, {1063, {'\xa1', '\xe8', 0}}, {1064, {'\xa2', '\xd6', 0}},
    {1065, {'\xa1', '\xe6', 0}}, {1066, {'\xa2', '\xd1', 0}}, {1067, {'\xa2', '\xd9', 0}},
    {1068, {'\xa1', '\xe9', 0}}, {1069, {'\xa2', '\xd7', 0}}, {1070, {'\xa1', '\xe7', 0}},
    {1071, {'\xa2', '\xd0', 0}}, {1072, {'\xa2', '\xd8', 0}}, {1073, {'\xa1', '\xea', 0}},
    {1074, {'\xa6', '\xac', 0}}, {1075, {'\xa6', '\xad', 0}}, {1076, {'\xa6', '\xae', 0}},
    {1077, {'\xa6', '\xaf', 0}}, {1078, {'\xa6', '\xb1', 0}}, {1079, {'\xa6', '\xb0', 0}},
    {1080, {'\xa6', '\xb2', 0}}, {1081, {'\xa6', '\xb4', 0}}, {1082, {'\xa6', '\xb3', 0}},
    {1083, {'\xa6', '\xb5', 0}}, {1084, {'\xa6', '\xb6', 0}}, {1085, {'\xa2', '\xc6', 0}},
    {1086, {'\xa1', '\xcd', 0}}, {1087, {'\xa1', '\xd7', 0}}, {1088, {'\xa1', '\xd8', 0}},
    {1089, {'\xa2', '\xde', 0}}, {1090, {'\xa1', '\xd9', 0}}, {1091, {'\xa1', '\xda', 0}},
    {1092, {'\xa2', '\xcf', 0}}, {1093, {'\xa2', '\xce', 0}}, {1094, {'\xa1', '\xcf', 0}},
    {1095, {'\xa1', '\xce', 0}}, {1096, {'\xa2', '\xbc', 0}}, {1097, {'\xa2', '\xbd', 0}},
    {1098, {'\xa2', '\xc0', 0}}, {1099, {'\xa2', '\xbb', 0}}, {1100, {'\xa2', '\xbe', 0}},
    {1101, {'\xa2', '\xbf', 0}}, {1102, {'\xa2', '\xcd', 0}}, {1103, {'\xa2', '\xdc', 0}},
    {1104, {'\xa2', '\xdd', 0}}, {1105, {'\xa2', '\xe6', 0}}, {1106, {'\xa2', '\xdf', 0}},
    {1107, {'\xa2', '\xe3', 0}}, {1108, {'\xa2', '\xe4', 0}}, {1109, {'\xa2', '\xe2', 0}},
    {1110, {'\xa5', '\xf0', 0}}, {1111, {'\xa5', '\xd8', 0}},
}};

}  // namespace

// The table is a constexpr array with static storage, so the returned reference stays valid for
// the program's lifetime.
const std::array<SpecialCharSymbol, kSpecialCharCount>& SpecialCharSymbols() { return kSymbols; }

int SpecialCharIndex(int controlId) {
    // This is a linear scan because the ids are not in ascending order (1005 and 1023 sit after
    // 1037). With duplicate ids the first entry would win. For example, id 1022 gives 1, and 1001,
    // which no entry has, gives -1.
    for (std::size_t i = 0; i < kSymbols.size(); ++i) {
        if (kSymbols[i].controlId == controlId) return static_cast<int>(i);
    }
    return -1;
}

std::string SpecialCharBytes(std::size_t index) {
    // The index is unsigned, so a negative int converted to size_t is huge and also gets the empty
    // string.
    if (index >= kSymbols.size()) return {};
    // Only two bytes are copied, so the terminating zero never enters the string.
    return std::string(kSymbols[index].bytes, 2);
}

}  // namespace pellora
