/*
 * Reads both sides of a corpus test into the same shape and compares them. ReadExpectedSheets
 * parses a text file of expected cells, and ReadWorkbookSheets reads each sheet's used range
 * through the workbook reader. ExpectSheets then checks one against the other, sheet by sheet.
 * Both sides hold their texts as CP949, so the expected UTF-8 is converted as it is read.
 */
#include "tests/support/workbook/corpus_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/cp949.h"
#include "platform/workbook/cell_table.h"
#include "platform/workbook/workbook_reader.h"

namespace pellora::test::workbook {

namespace {

// A backslash takes the next character: n, r and t become LF, CR and tab, and any other character
// stands for itself, so two backslashes give one and backslash-q gives q. A backslash at the very
// end is kept as it is.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return out;
}

}  // namespace

std::vector<Sheet> ReadExpectedSheets(const std::string& path, bool escaped) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Sheet> sheets;
    std::string line;
    const auto text = [escaped](const std::string& s) {
        return cp949::FromUtf8(escaped ? Unescaped(s) : s);
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("= ", 0) == 0) {
            sheets.push_back({text(line.substr(2)), {}});
            continue;
        }
        // Rows that come before the first "= " line belong to no sheet and are dropped.
        if (sheets.empty()) continue;
        std::vector<std::string> row;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // On the last cell tab is npos, so the length is huge and substr stops at the line's
            // end. A line "a", tab, "b", tab gives "a", "b" and an empty third cell.
            row.push_back(text(line.substr(start, tab - start)));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        sheets.back().rows.push_back(row);
    }
    return sheets;
}

std::vector<Sheet> ReadWorkbookSheets(const std::string& path) {
    using namespace pellora::workbook;
    std::vector<Sheet> sheets;
    OpenError error = OpenError::None;
    std::unique_ptr<WorkbookReader> reader = OpenWorkbook(path, &error);
    if (!reader) return sheets;
    for (int n = 1; n <= reader->SheetCount(); ++n) {
        CellTable table;
        Sheet sheet{reader->SheetName(n), {}};
        // A sheet that fails to read is still listed, so the sheet counts keep lining up, and its
        // name carries the marker.
        if (!reader->UsedRange(n, BoolStyle::Words, table)) sheet.name += " (not read)";
        for (long r = 1; r <= table.Rows(); ++r) {
            sheet.rows.emplace_back();
            for (long c = 1; c <= table.Cols(); ++c) sheet.rows.back().push_back(table.At(r, c));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void ExpectSheets(const std::vector<Sheet>& read, const std::vector<Sheet>& expected) {
    // The sizes are asserted before indexing: a mismatch ends the function instead of reading past
    // the shorter vector.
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

std::string TestName(std::string file) {
    for (char& c : file) {
        if (c == '.') c = '_';
    }
    return file;
}

}  // namespace pellora::test::workbook
