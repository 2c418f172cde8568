// 100,000 rows through every import: the time of the grid fill and the memory it takes.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "client/recipients/excel_import.h"
#include "client/recipients/number_handover.h"
#include "client/recipients/text_import.h"
#include "tests/support/resource_use.h"
#include "tests/support/send/import_fixtures.h"

namespace pellora {
namespace {

// Every test here checks that the grid ends with kRows data rows plus the header row.
constexpr int kRows = 100'000;

using test::CpuSeconds;
using test::HeapKb;
using test::PeakKb;
using test::SecondsSince;

// Imports a file of kRows lines and prints wall time, CPU time and the heap and peak memory added.
// Only the grid's shape and last row are asserted, never the times.
TEST(ImportSpeed, TextFileOfHundredThousandLines) {
    test::TempFolder dir;
    const std::string path = dir.Write("big.txt", test::RecipientLines(kRows, ",memo"));
    test::FakeView view;
    // Selection 1 of the delimiter list is the comma; ChooseDelimiter takes that selection over
    // before the import.
    view.form.m_comboDelimiter.selection = 1;
    TextImport importer(view.target);
    importer.ChooseDelimiter();
    std::string name;
    // Memory is read before the clock starts, so reading it stays out of the timing, and the
    // differences afterwards give what the import added.
    const long before = PeakKb();
    const long heapBefore = HeapKb();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    importer.ImportFiles({path}, name);
    const double cpu = CpuSeconds() - cpuStart;
    std::printf(
        "text import, %d lines of 3 fields (read + fill): %.3f s (cpu %.3f s), grid holds %ld "
        "KiB, peak +%ld KiB\n",
        kRows, SecondsSince(start), cpu, HeapKb() - heapBefore, PeakKb() - before);
    ASSERT_EQ(view.grid.RowCount(), kRows + 1);
    EXPECT_EQ(view.grid.ColumnCount(), 4);
    // The last line's number is 010 followed by 10000000 + kRows - 1, which is 01010099999 for
    // 100,000 lines.
    EXPECT_EQ(view.grid.Text(kRows, 2), "010" + std::to_string(10000000 + kRows - 1));
}

TEST(ImportSpeed, HandOverOfHundredThousandEntries) {
    std::string book, typed;
    for (int i = 0; i < kRows; ++i) {
        // Each address-book entry is a name, the 0x04 field separator, a number and the 0x02
        // record separator. Typed numbers are one per CRLF line.
        book += "name" + std::to_string(i) + '\x04' + "010" + std::to_string(10000000 + i) + '\x02';
        typed += "010" + std::to_string(10000000 + i) + "\r\n";
    }
    test::FakeView view;
    double start = CpuSeconds();
    NumberHandover::ImportAddressBook(view.target, book);
    const double bookSeconds = CpuSeconds() - start;
    ASSERT_EQ(view.grid.RowCount(), kRows + 1);
    EXPECT_EQ(view.grid.Text(kRows, 1), "name" + std::to_string(kRows - 1));
    start = CpuSeconds();
    // The typed numbers replace the address book in the same grid, which still ends with kRows
    // data rows.
    NumberHandover::ImportTypedNumbers(view.target, typed);
    const double typedSeconds = CpuSeconds() - start;
    ASSERT_EQ(view.grid.RowCount(), kRows + 1);
    std::printf("address-book hand-over of %d entries: cpu %.3f s; typed numbers: cpu %.3f s\n",
                kRows, bookSeconds, typedSeconds);
}

TEST(ImportSpeed, WorkbookOfHundredThousandRows) {
    test::TempFolder dir;
    const std::string path = dir.File("big.xlsx");
    test::WriteGridXlsx(path, kRows, 3);
    test::FakeView view;
    // The workbook members hold the sheet names, their count, the chosen sheet and the workbook's
    // path and name, all of which the importer reads or fills.
    std::array<std::string, 20> names{};
    int count = 0, sheet = 0;
    std::string workbookPath, workbookName;
    ExcelImport importer(view.target,
                         WorkbookMembers{names, count, sheet, workbookPath, workbookName});
    double chooseAt = 0;
    const long before = PeakKb();
    const long heapBefore = HeapKb();
    const double start = CpuSeconds();
    // The callback runs once the workbook is open and a sheet is to be chosen. It records the open
    // time so far and picks sheet 1.
    importer.ImportWorkbook(path, [&] {
        chooseAt = CpuSeconds() - start;
        sheet = 1;
        return true;
    });
    const double seconds = CpuSeconds() - start;
    std::printf(
        "workbook import, %d x 3: open cpu %.3f s, read + fill cpu %.3f s, grid holds %ld KiB, "
        "peak +%ld KiB\n",
        kRows, chooseAt, seconds - chooseAt, HeapKb() - heapBefore, PeakKb() - before);
    // The grid has a header row over kRows data rows, and the last row holds the fixture's values
    // for its final row.
    ASSERT_EQ(view.grid.RowCount(), kRows + 1);
    EXPECT_EQ(view.grid.Text(kRows, 2), "1000099999");
    EXPECT_EQ(view.grid.Text(kRows, 3), "r99999c2");
}

}  // namespace
}  // namespace pellora
