// Progress of a workbook's read: it only grows, it reaches its end, and the parsers report it
// while they run, before their last row; a read that reports reads every workbook as one that
// does not.

#include "platform/workbook/read_progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/workbook/cell_collector.h"
#include "platform/workbook/ods_content.h"
#include "platform/workbook/workbook_reader.h"
#include "platform/workbook/xlsx_shared_strings.h"
#include "platform/workbook/xlsx_sheet.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workbook/workbook_fixtures.h"
#include "tests/support/workbook/workbook_writer.h"

namespace pellora::workbook {
namespace {

// Every report, in order.
struct Reports {
    // Every fraction the progress reported, in the order it arrived.
    std::vector<double> values;
    // The callback keeps a pointer to this object, so the Reports must outlive the ReadProgress
    // built from it.
    ReadReport Sink() {
        return [this](double f) { values.push_back(f); };
    }
    // True when no value drops below the one before it. It is also true for zero or one report.
    bool Monotonic() const {
        for (std::size_t i = 1; i < values.size(); ++i) {
            if (values[i] < values[i - 1]) return false;
        }
        return true;
    }
    // Reports strictly between 0 and 1.
    std::size_t Inside() const {
        // Both ends are left out, so the 0 at the start and the 1 from Finish do not count as
        // reports made during a parse.
        std::size_t n = 0;
        for (const double v : values) n += v > 0 && v < 1 ? 1 : 0;
        return n;
    }
};

// Worked numbers: the planned parts hold 1000 + 3000 = 4000 bytes. Each byte weighs 1 when
// unpacked and 7 when parsed, so the whole read is 8 * 4000 = 32000. unread.xml has a size but is
// not planned, so it adds no weight.
TEST(ReadProgress, CountsPartsByTheirSizeAndOnlyGrows) {
    Reports reports;
    ReadProgress progress(reports.Sink());
    progress.KnowSizes({{"a.xml", 1000}, {"b.xml", 3000}, {"unread.xml", 50'000}});
    progress.PlanPart("a.xml");
    progress.PlanPart("b.xml");
    progress.PlanPart("missing.xml");  // no size: no work
    progress.Unpacked(1000);
    ASSERT_EQ(reports.values.size(), 1u);
    EXPECT_DOUBLE_EQ(reports.values.back(), 1000.0 / 32'000) << "an unpacked part counts once";
    progress.Parsed(500);
    // Parsing 500 bytes of a.xml adds 7 * 500 = 3500 to the 1000 already unpacked.
    EXPECT_DOUBLE_EQ(reports.values.back(), (1000.0 + 3500) / 32'000);
    progress.Parsed(400);   // a parser never goes back, but a report would not either
    progress.Parsed(5000);  // past the part's end: the part's end
    // Parsed(400) cannot go back below 500, and 5000 is capped at a.xml's 1000 bytes: 1000 + 7000
    // = 8000.
    EXPECT_DOUBLE_EQ(reports.values.back(), 8000.0 / 32'000);
    progress.Unpacked(3000);
    progress.Parsed(4);  // a step under a thousandth: not reported
    // 4 more parsed bytes add 28, under the 32 that one thousandth of 32000 needs. The last report
    // therefore stays at 8000 + 3000 = 11000.
    EXPECT_DOUBLE_EQ(reports.values.back(), 11'000.0 / 32'000);
    progress.Parsed(3000);
    // Parsing all of b.xml would make 32000 / 32000, but the value is held below 1 until Finish.
    EXPECT_LT(reports.values.back(), 1) << "the end waits for Finish";
    EXPECT_GT(reports.values.back(), 0.99);
    progress.Finish();
    EXPECT_EQ(reports.values.back(), 1);
    EXPECT_TRUE(reports.Monotonic());
}

// Unpacking b while a was parsed to only 100 bytes counts all of a as parsed: 1000 + 7000 + 1000 =
// 9000 of 2 * 8000.
TEST(ReadProgress, APartLeftEarlyCountsAsRead) {
    Reports reports;
    ReadProgress progress(reports.Sink());
    progress.KnowSizes({{"a", 1000}, {"b", 1000}});
    progress.PlanPart("a");
    progress.PlanPart("b");
    progress.Unpacked(1000);
    progress.Parsed(100);  // the parser stopped here
    progress.Unpacked(1000);
    EXPECT_DOUBLE_EQ(reports.values.back(), (8000.0 + 1000) / 16'000);
    EXPECT_TRUE(reports.Monotonic());
}

// Rows of a part and the part around them, for each parser that reports.
struct Parser {
    // Labels the trace for this parser.
    const char* name;
    // Builds a part of the given number of rows in this parser's format.
    std::string (*part)(int rows);
    // Parses xml, telling progress; seen gives the rows parsed so far.
    std::function<std::string(std::string_view xml, ReadProgress& progress,
                              std::function<std::size_t()>& seen)>
        parse;
};

// Each row holds two cells, an inline string and a number. That is why the worksheet parser's row
// count halves its cell count.
std::string SheetXml(int rows) {
    std::string xml = "<worksheet><sheetData>";
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>name " + n +
               "</t></is></c><c r=\"B" + n + "\"><v>" + n + "</v></c></row>";
    }
    return xml + "</sheetData></worksheet>";
}

// One shared string per row.
std::string SharedStringsXml(int rows) {
    std::string xml = "<sst>";
    for (int r = 1; r <= rows; ++r) xml += "<si><t>text number " + std::to_string(r) + "</t></si>";
    return xml + "</sst>";
}

// One string cell per row in a single table, with no styles part.
std::string OdsXml(int rows) {
    std::string xml =
        "<office:document-content><office:body><office:spreadsheet>"
        "<table:table table:name=\"S\">";
    for (int r = 1; r <= rows; ++r) {
        xml += "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>row " +
               std::to_string(r) + "</text:p></table:table-cell></table:table-row>";
    }
    return xml + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// Each parse sets seen to a closure over shared state. Because seen holds its own shared_ptr, it
// still counts rows after parse returns, and the test asks it after parsing ends.
const Parser kParsers[] = {
    {"worksheet", SheetXml,
     [](std::string_view xml, ReadProgress& progress, std::function<std::size_t()>& seen) {
         auto cells = std::make_shared<std::size_t>(0);
         // Two cells make one row, as SheetXml writes them.
         seen = [cells] { return *cells / 2; };
         return ReadXlsxSheet(
             xml,
             [cells](const XlsxCell&) {
                 ++*cells;
                 // Returning true keeps the sheet parse going after each cell.
                 return true;
             },
             &progress);
     }},
    {"shared strings", SharedStringsXml,
     [](std::string_view xml, ReadProgress& progress, std::function<std::size_t()>& seen) {
         auto texts = std::make_shared<std::vector<std::string>>();
         seen = [texts] { return texts->size(); };
         return ReadSharedStrings(xml, 1'000'000, *texts, &progress);
     }},
    {"ods content", OdsXml,
     [](std::string_view xml, ReadProgress& progress, std::function<std::size_t()>& seen) {
         auto model = std::make_shared<WorkbookModel>();
         // Every row of OdsXml adds one string, so the size of the model's texts counts the rows
         // parsed.
         seen = [model] { return model->texts.size(); };
         CellCollector cells(*model);
         return ReadOdsContent(xml, "", cells, &progress);
     }},
};

TEST(ReadProgress, ParsersReportWhileTheyRun) {
    constexpr int kRows = 40'000;
    for (const Parser& parser : kParsers) {
        SCOPED_TRACE(parser.name);
        const std::string xml = parser.part(kRows);
        // A part larger than four parse steps must give at least four reports strictly inside 0
        // and 1.
        ASSERT_GT(xml.size(), 4 * ReadProgress::kParseStep) << "a part of several steps";
        std::function<std::size_t()> seen;
        std::vector<std::size_t> seenAtReport;
        Reports reports;
        // Next to each report, the sink records how many rows were parsed at that moment. seen is
        // still empty until the parse sets it, so those reports record 0.
        ReadProgress progress([&](double f) {
            reports.values.push_back(f);
            seenAtReport.push_back(seen ? seen() : 0);
        });
        // One part, unpacked whole before parsing, so reports start at 1/8 and parsing fills the
        // other 7/8.
        progress.KnowSizes({{"part", xml.size()}});
        progress.PlanPart("part");
        progress.Unpacked(xml.size());
        EXPECT_EQ(parser.parse(xml, progress, seen), "");
        ASSERT_EQ(seen(), static_cast<std::size_t>(kRows)) << "every row parsed";
        EXPECT_TRUE(reports.Monotonic());
        EXPECT_GE(reports.Inside(), 4u) << "one report a step of the part";
        ASSERT_FALSE(seenAtReport.empty());
        // A middle report made while rows were still missing shows that reports come during the
        // parse, not only at its end.
        EXPECT_LT(seenAtReport[seenAtReport.size() / 2], static_cast<std::size_t>(kRows))
            << "reports come before the last row is parsed";
        // The last report lies at most one step before the part's end.
        const double size = static_cast<double>(xml.size());
        // Unpacking gives 1/8 and parsing all but the last step gives 7/8 of (size - step) / size.
        // For a part ten steps long the last report is at least (1 + 7 * 0.9) / 8 = 0.9125.
        EXPECT_GE(reports.values.back(), (1 + 7 * (size - ReadProgress::kParseStep) / size) / 8);
    }
}

// A workbook read with a report reads as one read without; the reports only grow and end at 1.
void ExpectSameWithReports(const std::string& path, std::size_t inside) {
    SCOPED_TRACE(path);
    OpenError plainError = OpenError::None, reportedError = OpenError::None;
    // The plain open uses the default arguments. The second one passes the bound kMaxCells
    // explicitly so it can add the sink.
    const auto plain = OpenWorkbook(path, &plainError);
    Reports reports;
    const auto reported = OpenWorkbook(path, &reportedError, kMaxCells, reports.Sink());
    ASSERT_EQ(plainError, reportedError);
    ASSERT_EQ(plain == nullptr, reported == nullptr);
    // When both opens fail in the same way, nothing more is compared and the reports are not
    // checked.
    if (!plain) return;
    ASSERT_EQ(plain->SheetCount(), reported->SheetCount());
    for (int n = 1; n <= plain->SheetCount(); ++n) {
        EXPECT_EQ(plain->SheetName(n), reported->SheetName(n));
        CellTable a, b;
        // Both opens must agree whether each sheet is refused, and then match cell for cell.
        EXPECT_EQ(plain->UsedRange(n, BoolStyle::Words, a),
                  reported->UsedRange(n, BoolStyle::Words, b));
        ASSERT_EQ(a.Rows(), b.Rows()) << n;
        ASSERT_EQ(a.Cols(), b.Cols()) << n;
        for (long r = 1; r <= a.Rows(); ++r) {
            for (long c = 1; c <= a.Cols(); ++c) ASSERT_EQ(a.At(r, c), b.At(r, c)) << r << "," << c;
        }
    }
    ASSERT_FALSE(reports.values.empty());
    EXPECT_EQ(reports.values.back(), 1);
    EXPECT_TRUE(reports.Monotonic());
    // inside is the least number of reports strictly between 0 and 1 that this workbook must give.
    EXPECT_GE(reports.Inside(), inside);
}

TEST(ReadProgress, WorkbooksReadAsWithoutReports) {
    test::TempFolder dir;
    const std::string big = dir.File("big.xlsx");
    // A grid of 30000 rows by 3 columns is large enough that at least ten reports must come before
    // the end.
    test::WriteGridXlsx(big, 30'000, 3);
    ExpectSameWithReports(big, 10);
    const std::string sample = dir.File("sample.xlsx");
    test::WriteSampleXlsx(sample);
    // Small workbooks only need to reach 1 and never drop on the way.
    ExpectSameWithReports(sample, 0);
    const std::string corpus = std::string(PELLORA_SOURCE_DIR) + "/tests/fixtures/workbooks";
    int files = 0;
    // Every xlsx, ods and xls file below the fixtures folder, walked recursively, must read the
    // same with and without reports.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".xlsx" && ext != ".ods" && ext != ".xls") continue;
        ExpectSameWithReports(entry.path().string(), 0);
        ++files;
    }
    // At least ten fixture files must be found, so that the walk checks a real set of files.
    EXPECT_GE(files, 10) << "the writers' corpus";
}

}  // namespace
}  // namespace pellora::workbook
