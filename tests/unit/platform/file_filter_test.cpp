// The one conversion of an open-file dialog's filter into the toolkit's form.
#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace pellora {
namespace {

TEST(FileFilterTest, EveryFormGivesPairsWithPatternsOrEveryFile) {
    struct Case {
        const char* name;
        const char* filter;
        const char* toolkit;
    };
    const Case cases[] = {
        {"empty", "", "*"},
        {"blanks only", "  ", "*"},
        {"only bars", "||", "*"},
        {"description without a pattern", "텍스트화일 (*.txt)", "*"},
        {"description and an empty pattern", "텍스트화일 (*.txt)|  |", "*"},
        {"one pair", "텍스트화일 (*.txt)|*.txt", "텍스트화일 (*.txt)|*.txt"},
        {"trailing bar", "텍스트화일 (*.txt)|*.txt|", "텍스트화일 (*.txt)|*.txt"},
        {"trailing double bar", "텍스트화일 (*.txt) | *.txt||", "텍스트화일 (*.txt)|*.txt"},
        {"several patterns", "엑셀화일 (*.xls, *.xlsx) | *.xls;*.xlsx||",
         "엑셀화일 (*.xls, *.xlsx)|*.xls;*.xlsx"},
        {"blanks and empties among the patterns", "x| *.xls ; ;*.xlsx ;", "x|*.xls;*.xlsx"},
        {"two pairs", "텍스트화일 (*.txt) |*.txt| 엑셀화일 (*.xls, *.xlsx) |*.xls;*.xlsx||",
         "텍스트화일 (*.txt)|*.txt|엑셀화일 (*.xls, *.xlsx)|*.xls;*.xlsx"},
        {"a pair without a pattern among others", "a||b|*.b|c", "b|*.b"},
        {"a trailing description", "JPG화일 (*.jpg)|*.jpg|All Files(*.*)", "JPG화일 (*.jpg)|*.jpg"},
        {"empty description", "|*.dat", "*.dat|*.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolkitFileFilter(c.filter), c.toolkit);
    }
}

}  // namespace
}  // namespace pellora
