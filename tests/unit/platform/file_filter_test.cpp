// The one conversion of an open-file dialog's filter into the toolkit's form.
#include "platform/file_filter.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pellora {
namespace {

TEST(FileFilterTest, EveryFormGivesPairsWithPatternsOrEveryFile) {
    struct Case {
        const char* name;
        const char* filter;
        const char* toolkit;
    };
    // Filters are description|patterns pairs. A pair with no pattern is dropped, and if nothing
    // remains the result is "*". By default each letter becomes a set of both cases, so *.txt
    // turns into *.[tT][xX][tT]. Blanks and empty patterns are removed, and an empty description
    // takes the raw pattern text. For example, in "a||b|*.b|c" only the b pair survives.
    const Case cases[] = {
        {"empty", "", "*"},
        {"blanks only", "  ", "*"},
        {"only bars", "||", "*"},
        {"description without a pattern", "텍스트화일 (*.txt)", "*"},
        {"description and an empty pattern", "텍스트화일 (*.txt)|  |", "*"},
        {"one pair", "텍스트화일 (*.txt)|*.txt", "텍스트화일 (*.txt)|*.[tT][xX][tT]"},
        {"trailing bar", "텍스트화일 (*.txt)|*.txt|", "텍스트화일 (*.txt)|*.[tT][xX][tT]"},
        {"trailing double bar", "텍스트화일 (*.txt) | *.txt||",
         "텍스트화일 (*.txt)|*.[tT][xX][tT]"},
        {"several patterns", "엑셀화일 (*.xls, *.xlsx) | *.xls;*.xlsx||",
         "엑셀화일 (*.xls, *.xlsx)|*.[xX][lL][sS];*.[xX][lL][sS][xX]"},
        {"blanks and empties among the patterns", "x| *.xls ; ;*.xlsx ;",
         "x|*.[xX][lL][sS];*.[xX][lL][sS][xX]"},
        {"two pairs", "텍스트화일 (*.txt) |*.txt| 엑셀화일 (*.xls, *.xlsx) |*.xls;*.xlsx||",
         "텍스트화일 (*.txt)|*.[tT][xX][tT]|엑셀화일 (*.xls, "
         "*.xlsx)|*.[xX][lL][sS];*.[xX][lL][sS][xX]"},
        {"a pair without a pattern among others", "a||b|*.b|c", "b|*.[bB]"},
        {"a trailing description", "JPG화일 (*.jpg)|*.jpg|All Files(*.*)",
         "JPG화일 (*.jpg)|*.[jJ][pP][gG]"},
        {"empty description", "|*.dat", "*.dat|*.[dD][aA][tT]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolkitFileFilter(c.filter), c.toolkit);
    }
}

// For a case-sensitive check the patterns stay letter for letter, tidied as in any case.
TEST(ToolkitFileFilterTest, PatternsAsWrittenKeepTheirCase) {
    // AsWritten tidies in the same way, dropping blanks, empty patterns and trailing bars, but
    // keeps the letters as typed. The All Files pair stays here because it has the pattern *.*.
    EXPECT_EQ(ToolkitFileFilter("JPG화일 (*.jpg)| *.jpg;*.JPEG ; |All Files(*.*)|*.*|",
                                PatternCase::AsWritten),
              "JPG화일 (*.jpg)|*.jpg;*.JPEG|All Files(*.*)|*.*");
    EXPECT_EQ(ToolkitFileFilter("|*.Dat", PatternCase::AsWritten), "*.Dat|*.Dat");
}

// Whether the file dialog lists name under the first pair of the toolkit filter: the toolkit
// matches each pattern as the shell does, with sets and without a special leading dot.
bool Listed(const std::string& toolkit, const std::string& name) {
    // Takes the patterns of the first pair: the text after the first bar up to the next bar, or
    // the whole text when there is no bar, as with "*".
    const std::size_t bar = toolkit.find('|');
    std::string_view patterns = bar == std::string::npos
                                    ? std::string_view(toolkit)
                                    : std::string_view(toolkit).substr(bar + 1);
    patterns = patterns.substr(0, patterns.find('|'));
    while (!patterns.empty()) {
        const std::size_t semicolon = patterns.find(';');
        const std::string pattern(patterns.substr(0, semicolon));
        // fnmatch with no flags gives shell matching: sets and ranges apply and a leading dot is
        // not special. Any matching pattern lists the name.
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
        // After the last pattern there is no semicolon, so the loop stops. A trailing semicolon
        // leaves an empty rest, and the while condition ends the loop there.
        if (semicolon == std::string_view::npos) break;
        patterns.remove_prefix(semicolon + 1);
    }
    return false;
}

TEST(FileFilterTest, EveryChooserListsNamesInAnyCase) {
    struct Case {
        const char* filter;
        std::vector<const char*> listed;
        std::vector<const char*> hidden;
    };
    // Names in any case must be listed because every letter became a set. Sets already in a
    // pattern must cover both cases too: [a-c] lists f.BZ and [!a] hides f.AB. A ] placed first in
    // a set stays a member, and a lone [ as in [.txt stays a literal character.
    const Case cases[] = {
        {"JPG화일 (*.jpg)|*.jpg|",
         {"DSC0001.JPG", "dsc0001.jpg", "사진.Jpg", "a.jPg"},
         {"DSC0001.JPEG", "DSC0001.PNG", "jpg", "a.jpg.bak"}},
        {"엑셀화일 (*.xls, *.xlsx) | *.xls;*.xlsx||",
         {"명단.XLSX", "LIST.XLS", "list.xls", "List.XlSx"},
         {"LIST.XLSM", "list.csv", "LIST.XL"}},
        {"텍스트화일 (*.txt)|*.txt", {"번호.TXT", "a.txt", "b.Txt"}, {"a.text", "TXT"}},
        {"x|*.[a-c]z", {"f.BZ", "f.az", "f.Cz"}, {"f.dz", "f.DZ"}},
        {"x|*.[!a]b", {"f.cB", "f.CB"}, {"f.ab", "f.AB"}},
        {"x|a[]b]*", {"A]x", "abc", "ABc"}, {"acx"}},
        {"x|[.txt", {"[.TXT", "[.txt"}, {"a.txt"}},
        {"x|*_1.*", {"명단_1.XLS", "a_1.b"}, {"a_2.b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::string toolkit = ToolkitFileFilter(c.filter);
        for (const char* name : c.listed)
            EXPECT_TRUE(Listed(toolkit, name)) << name << " " << toolkit;
        for (const char* name : c.hidden)
            EXPECT_FALSE(Listed(toolkit, name)) << name << " " << toolkit;
    }
}

}  // namespace
}  // namespace pellora
