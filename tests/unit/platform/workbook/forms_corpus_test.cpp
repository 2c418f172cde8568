// Small workbooks that each hold one form real files use (text escapes, line ends, UTF-16
// parts, code pages, archive forms, short tables): every file reads as the texts written
// beside it, sheet for sheet and cell for cell.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/trace.h"
#include "platform/workbook/workbook_reader.h"
#include "tests/support/workbook/corpus_tables.h"

namespace pellora::workbook {
namespace {

const std::string kForms = std::string(PELLORA_SOURCE_DIR) + "/tests/fixtures/workbooks/forms/";

// Every file of the corpus that has its expected texts.
const char* const kFiles[] = {
    "escapes.xlsx",
    "escaped_recipients.xlsx",
    "utf16le_bom.xlsx",
    "utf16le_declared.xlsx",
    "utf16be_bom.xlsx",
    "utf16be_declared.xlsx",
    "empty_shared_value.xlsx",
    "date1904.xlsx",
    "backslash_names.xlsx",
    "attribute_namespaces.xlsx",
    "zip64_local.xlsx",
    "zip64_whole.xlsx",
    "zip64_offsets.xlsx",
    "no_mimetype.ods",
    "no_mimetype_no_manifest.ods",
    "line_breaks.ods",
    "shown_words.ods",
    "comparisons.ods",
    "sst_short.xls",
    "biff5_cp949.xls",
    "biff5_cp1250.xls",
    "biff5_cp1251.xls",
    "biff5_cp1252.xls",
    "biff5_cp10000.xls",
    "biff5_cp10029.xls",
    "biff5_cp32768.xls",
};

using test::workbook::ReadExpectedSheets;
using test::workbook::ReadWorkbookSheets;
using test::workbook::Sheet;

class FormsCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(FormsCorpus, ReadsAsItsExpectedTexts) {
    const std::vector<Sheet> expected = ReadExpectedSheets(kForms + GetParam() + ".expected", true);
    ASSERT_FALSE(expected.empty());
    const std::vector<Sheet> read = ReadWorkbookSheets(kForms + GetParam());
    test::workbook::ExpectSheets(read, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, FormsCorpus, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return test::workbook::TestName(info.param); });

TEST(FormsCorpus, OneSharedStringOfFiftyMegabytesReadsWhole) {
    const std::vector<Sheet> read = ReadWorkbookSheets(kForms + "big_string.xlsx");
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].rows.size(), 1u);
    ASSERT_EQ(read[0].rows[0].size(), 1u);
    const std::string& text = read[0].rows[0][0];
    EXPECT_EQ(text.size(), 50'000'000u);
    EXPECT_EQ(text.find_first_not_of('a'), std::string::npos);
}

}  // namespace
}  // namespace pellora::workbook
