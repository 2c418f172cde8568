// The .xls files of the writers' corpus (LibreOffice, Gnumeric, python3-xlwt), each read as the
// import reads it: every sheet's used range, cell for cell, as the corpus' expected table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp949.h"
#include "platform/workbook/workbook_reader.h"
#include "tests/support/temp_folder.h"

namespace pellora::workbook {
namespace {

const std::string kCorpus = std::string(PELLORA_SOURCE_DIR) + "/tests/fixtures/workbooks/writers/";

// "= NAME" starts a sheet, each further line is a row of tab-separated texts; "#" lines are
// comments.
std::vector<std::string> ExpectedLines() {
    const std::string text = test::ReadAll(kCorpus + "expected.txt");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.empty() || line[0] != '#') lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> WorkbookLines(const std::string& file) {
    OpenError error = OpenError::None;
    auto reader = OpenWorkbook(file, &error);
    if (reader == nullptr) return {"not opened: " + std::to_string(static_cast<int>(error))};
    std::vector<std::string> lines;
    for (int s = 1; s <= reader->SheetCount(); ++s) {
        lines.push_back("= " + cp949::ToUtf8(reader->SheetName(s)));
        CellTable table;
        if (!reader->UsedRange(s, BoolStyle::Words, table)) {
            lines.push_back("(sheet not read)");
            continue;
        }
        for (long r = 1; r <= table.Rows(); ++r) {
            std::string line;
            for (long c = 1; c <= table.Cols(); ++c) {
                if (c > 1) line += '\t';
                line += cp949::ToUtf8(table.At(r, c));
            }
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(XlsWriterCorpus, EveryWritersFileReadsAsTheExpectedTable) {
    const std::vector<std::string> expected = ExpectedLines();
    ASSERT_GT(expected.size(), 3u);
    for (const char* file : {"libreoffice.xls", "gnumeric.xls", "xlwt.xls"}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> lines = WorkbookLines(kCorpus + file);
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
}  // namespace pellora::workbook
