// The cell table: own texts and shared texts that many cells read.

#include "platform/workbook/cell_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellora::workbook {
namespace {

TEST(CellTable, SharedTextsAreReadByEveryCellThatUsesThem) {
    CellTable table(3, 2);
    table.AdoptShared({"이름", "", "01012345678"});
    table.SetShared(1, 1, 0);
    table.SetShared(2, 1, 0);
    table.SetShared(1, 2, 2);
    table.SetShared(2, 2, 1);  // an empty shared text reads empty
    table.SetShared(3, 2, 7);  // past the shared texts: empty
    table.SetShared(4, 1, 0);  // outside the table: ignored
    table.Set(3, 1, "own");
    EXPECT_EQ(table.At(1, 1), "이름");
    EXPECT_EQ(table.At(2, 1), "이름");
    EXPECT_EQ(table.At(1, 2), "01012345678");
    EXPECT_EQ(table.At(2, 2), "");
    EXPECT_EQ(table.At(3, 2), "");
    EXPECT_EQ(table.At(3, 1), "own");
}

TEST(CellTable, WritingOverACellLeavesTheOthersAlone) {
    // How a cell gets its text: its own, a shared text or an adopted cell text.
    enum class Way { Own, Shared, CellText };
    struct Case {
        const char* name;
        Way first;
        Way second;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"own over shared", Way::Shared, Way::Own, "new"},
        {"shared over own", Way::Own, Way::Shared, "b"},
        {"shared over shared", Way::Shared, Way::Shared, "b"},
        {"own over cell text", Way::CellText, Way::Own, "new"},
        {"cell text over own", Way::Own, Way::CellText, "d"},
        {"cell text over shared", Way::Shared, Way::CellText, "d"},
        {"shared over cell text", Way::CellText, Way::Shared, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellTable table(3, 1);
        table.AdoptShared({"a", "b"});
        table.AdoptCellTexts({"c", "d"});
        table.SetShared(2, 1, 0);    // another cell reading shared text 0
        table.SetCellText(3, 1, 0);  // and one reading cell text 0
        auto write = [&](Way way, const char* own, std::uint32_t index) {
            switch (way) {
                case Way::Own:
                    table.Set(1, 1, own);
                    break;
                case Way::Shared:
                    table.SetShared(1, 1, index);
                    break;
                case Way::CellText:
                    table.SetCellText(1, 1, index);
                    break;
            }
        };
        write(c.first, "old", 0);
        write(c.second, "new", 1);
        EXPECT_EQ(table.At(1, 1), c.expected);
        EXPECT_EQ(table.At(2, 1), "a");
        EXPECT_EQ(table.At(3, 1), "c");
        table.Set(1, 1, "");
        EXPECT_EQ(table.At(1, 1), "");
        EXPECT_EQ(table.At(2, 1), "a");
        EXPECT_EQ(table.At(3, 1), "c");
    }
}

}  // namespace
}  // namespace pellora::workbook
