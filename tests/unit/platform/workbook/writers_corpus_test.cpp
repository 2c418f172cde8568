// One workbook content as the real spreadsheet writers store it: every file reads as the one
// expected table, sheet for sheet and cell for cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/workbook/corpus_tables.h"

namespace pellora::workbook {
namespace {

const std::string kCorpus = std::string(PELLORA_SOURCE_DIR) + "/tests/fixtures/workbooks/writers/";

// Every file of the corpus.
const char* const kFiles[] = {
    "libreoffice.xlsx",
    "libreoffice.ods",
    "libreoffice.xls",
    "gnumeric.xlsx",
    "gnumeric.ods",
    "gnumeric.xls",
    "openpyxl.xlsx",
    "openpyxl_write_only.xlsx",
    "openpyxl_iso_dates.xlsx",
    "libxlsxwriter.xlsx",
    "xlwt.xls",
};

using test::workbook::ReadExpectedSheets;
using test::workbook::ReadWorkbookSheets;
using test::workbook::Sheet;

class WritersCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(WritersCorpus, ReadsAsTheExpectedTable) {
    const std::vector<Sheet> expected = ReadExpectedSheets(kCorpus + "expected.txt", false);
    ASSERT_EQ(expected.size(), 3u);
    const std::vector<Sheet> read = ReadWorkbookSheets(kCorpus + GetParam());
    test::workbook::ExpectSheets(read, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, WritersCorpus, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return test::workbook::TestName(info.param); });

}  // namespace
}  // namespace pellora::workbook
