#include "platform/workbook/inline_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace pellora::workbook {
namespace {

using Cell = std::tuple<int, int, std::string>;

std::vector<Cell> Read(const std::string& xml, bool& ok) {
    std::vector<Cell> cells;
    ok = ReadInlineStrings(xml, [&](std::int32_t row, std::int32_t col, std::string text) {
        cells.emplace_back(row, col, std::move(text));
    });
    return cells;
}

// A cell keeps the place it opened at, whatever a malformed part opens inside it.
TEST(InlineStrings, ACellIsReportedAtThePlaceItOpened) {
    bool ok = false;
    const std::vector<Cell> cells = Read(
        "<worksheet><sheetData><row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>kim</t></is>"
        "<row></row></c></row></sheetData></worksheet>",
        ok);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], Cell(2, 1, "kim"));
}

}  // namespace
}  // namespace pellora::workbook
