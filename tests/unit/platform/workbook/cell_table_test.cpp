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
    struct Case {
        const char* name;
        bool sharedFirst;
        bool sharedSecond;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"own over shared", true, false, "new"},
        {"shared over own", false, true, "b"},
        {"shared over shared", true, true, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellTable table(2, 1);
        table.AdoptShared({"a", "b"});
        table.SetShared(2, 1, 0);  // another cell reading shared text 0
        if (c.sharedFirst) {
            table.SetShared(1, 1, 0);
        } else {
            table.Set(1, 1, "old");
        }
        if (c.sharedSecond) {
            table.SetShared(1, 1, 1);
        } else {
            table.Set(1, 1, "new");
        }
        EXPECT_EQ(table.At(1, 1), c.expected);
        EXPECT_EQ(table.At(2, 1), "a");
        table.Set(1, 1, "");
        EXPECT_EQ(table.At(1, 1), "");
        EXPECT_EQ(table.At(2, 1), "a");
    }
}

}  // namespace
}  // namespace pellora::workbook
