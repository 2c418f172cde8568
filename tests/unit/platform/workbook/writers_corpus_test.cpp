// One workbook content as the real spreadsheet writers store it: every file reads as the one
// expected table, sheet for sheet and cell for cell.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp949.h"
#include "platform/workbook/workbook_reader.h"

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

using Table = std::vector<std::vector<std::string>>;

struct Sheet {
    std::string name;
    Table rows;
};

// expected.txt: "= NAME" starts a sheet, every other line is a row of tab-separated texts (UTF-8).
std::vector<Sheet> ExpectedSheets() {
    std::ifstream in(kCorpus + "expected.txt", std::ios::binary);
    std::vector<Sheet> sheets;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("= ", 0) == 0) {
            sheets.push_back({cp949::FromUtf8(line.substr(2)), {}});
            continue;
        }
        if (sheets.empty()) continue;
        std::vector<std::string> row;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            row.push_back(cp949::FromUtf8(line.substr(start, tab - start)));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        sheets.back().rows.push_back(row);
    }
    return sheets;
}

Table Texts(const CellTable& t) {
    Table rows;
    for (long r = 1; r <= t.Rows(); ++r) {
        rows.emplace_back();
        for (long c = 1; c <= t.Cols(); ++c) rows.back().push_back(t.At(r, c));
    }
    return rows;
}

// What a file reads as, in the expected table's form; empty when it does not open.
std::vector<Sheet> ReadSheets(const std::string& file) {
    std::vector<Sheet> sheets;
    OpenError error = OpenError::None;
    std::unique_ptr<WorkbookReader> reader = OpenWorkbook(kCorpus + file, &error);
    if (!reader) return sheets;
    for (int n = 1; n <= reader->SheetCount(); ++n) {
        CellTable table;
        Sheet sheet{reader->SheetName(n), {}};
        if (!reader->UsedRange(n, BoolStyle::Words, table)) sheet.name += " (not read)";
        sheet.rows = Texts(table);
        sheets.push_back(sheet);
    }
    return sheets;
}

class WritersCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(WritersCorpus, ReadsAsTheExpectedTable) {
    const std::vector<Sheet> expected = ExpectedSheets();
    ASSERT_EQ(expected.size(), 3u);
    const std::vector<Sheet> read = ReadSheets(GetParam());
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(read[i].name, expected[i].name);
        ASSERT_EQ(read[i].rows.size(), expected[i].rows.size());
        for (std::size_t r = 0; r < expected[i].rows.size(); ++r) {
            EXPECT_EQ(read[i].rows[r], expected[i].rows[r]) << "row " << r + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WritersCorpus, ::testing::ValuesIn(kFiles), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return name;
});

}  // namespace
}  // namespace pellora::workbook
