// Crafted workbooks as regression cases: each gives "엑셀화일을 열수 없습니다." and the client
// grows by a small part of what the file claims (measured in a child of the test, so that earlier
// tests' peaks do not hide it).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "client/recipients/excel_import.h"
#include "tests/support/resource_use.h"
#include "tests/support/send/import_fixtures.h"
#include "tests/support/workbook/hand_xlsx.h"

namespace pellora {
namespace {

// Kilobytes the resident peak grows by while the import of path runs, and the boxes it shows,
// measured in a forked copy of this test process.
std::pair<long, std::string> ImportInFork(const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, "pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        test::FakeView view;
        const long before = test::PeakKb();
        test::ImportFirstSheet(view, path);
        std::string report = std::to_string(test::PeakKb() - before) + "|";
        for (const std::string& box : view.BoxTexts()) report += box + ";";
        if (view.grid.RowCount() > 2) report += "grid filled";
        (void)!::write(fds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::size_t bar = report.find('|');
    if (bar == std::string::npos) return {-1, "no report"};
    return {std::stol(report.substr(0, bar)), report.substr(bar + 1)};
}  // namespace

// Sets a 32-bit field of the central directory entry of the named part.
void PatchCentral(std::string& zip, const std::string& name, std::size_t field,
                  std::uint32_t value) {
    const std::string signature("PK\x01\x02", 4);
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 4)) {
        if (zip.compare(at + 46, name.size(), name) != 0) continue;
        for (int i = 0; i < 4; ++i) zip[at + field + i] = static_cast<char>(value >> (8 * i));
        return;
    }
    throw std::runtime_error("no central entry " + name);
}

// Sets the 32-bit unpacked size of the local header of the named part.
void PatchLocalUnpacked(std::string& zip, const std::string& name, std::uint32_t value) {
    const std::string signature("PK\x03\x04", 4);
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 4)) {
        if (zip.compare(at + 30, name.size(), name) != 0) continue;
        for (int i = 0; i < 4; ++i) zip[at + 22 + i] = static_cast<char>(value >> (8 * i));
        return;
    }
    throw std::runtime_error("no local entry " + name);
}

// Writes the parts of an xlsx followed by count entries of megabytes of spaces each, deflated.
const char* const kBombScript = R"PY(
import sys, zipfile
path, count, megabytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with zipfile.ZipFile(sys.argv[4]) as base:
    parts = [(i.filename, base.read(i.filename)) for i in base.infolist()]
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    for name, data in parts:
        z.writestr(name, data)
    for n in range(count):
        with z.open('xl/media/blank%d.bin' % n, 'w', force_zip64=False) as f:
            chunk = b' ' * (1 << 20)
            for _ in range(megabytes):
                f.write(chunk)
)PY";

// Small .ods files whose repeat counts multiply into more cells than any workbook may hold.
const std::string kOdsBombs = std::string(PELLORA_SOURCE_DIR) + "/tests/fuzz/corpus/workbook/";

TEST(CraftedWorkbooks, GiveTheMessageWithoutGrowingTheClient) {
    test::TempFolder dir;
    const std::string sheet =
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>홍길동</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>01012345678</t></is></c></row></sheetData>";
    const std::string good = dir.File("good.xlsx");
    test::WriteHandXlsx(good, sheet);
    const std::string bytes = test::ReadAll(good);

    std::string compressedSize = bytes;
    PatchCentral(compressedSize, "xl/worksheets/sheet1.xml", 20, 0xFFFF0000u);
    std::string unpackedSize = bytes;
    PatchCentral(unpackedSize, "xl/worksheets/sheet1.xml", 24, 0xFFFF0000u);
    std::string offset = bytes;
    PatchCentral(offset, "xl/worksheets/sheet1.xml", 42, 0x7FFF0000u);
    const std::string bomb = dir.File("bomb.xlsx");
    ASSERT_EQ(test::RunPython(kBombScript, {bomb, "6", "180", good}), 0);
    // Both headers of the sheet part claim fewer bytes than its data unpacks to.
    std::string lie = bytes;
    PatchCentral(lie, "xl/worksheets/sheet1.xml", 24, 16);
    PatchLocalUnpacked(lie, "xl/worksheets/sheet1.xml", 16);

    std::string xls;
    ASSERT_EQ(test::RunPython("import sys, xlwt\n"
                              "wb = xlwt.Workbook(encoding='utf-8')\n"
                              "wb.add_sheet(u'명단').write(0, 0, u'01012345678')\n"
                              "wb.save(sys.argv[1])\n",
                              {dir.File("good.xls")}),
              0);
    xls = test::ReadAll(dir.File("good.xls"));

    // claimed: the bytes the file makes a reader that trusted it hold (its claimed or real
    // unpacked size); 0 where it claims nothing large.
    constexpr double kClaim = 0xFFFF0000u;
    // A repeat expanded past the cell bound holds at least one text per cell.
    constexpr double kExpanded = 5'000'000.0 * sizeof(std::string);
    const struct {
        const char* name;
        std::string path;
        double claimed;
    } cases[] = {
        {"central directory claims a 4 GB compressed size",
         dir.Write("compressed.xlsx", compressedSize), kClaim},
        {"central directory claims a 4 GB unpacked size", dir.Write("unpacked.xlsx", unpackedSize),
         kClaim},
        {"local header offset past the file", dir.Write("offset.xlsx", offset), 0},
        {"archive bomb", bomb, 6.0 * 180 * 1024 * 1024},
        {"sheet part unpacking past its claimed size", dir.Write("lie.xlsx", lie), 0},
        {"truncated xlsx", dir.Write("cut.xlsx", bytes.substr(0, bytes.size() - 1)), 0},
        {"xlsx cut in half", dir.Write("half.xlsx", bytes.substr(0, bytes.size() / 2)), 0},
        {"truncated xls", dir.Write("cut.xls", xls.substr(0, xls.size() / 2)), 0},
        {"xls whose sheet claims more rows than the format holds",
         std::string(PELLORA_SOURCE_DIR) + "/tests/unit/send/fixtures/freexl_trip.xls", 0},
        {"ods row of values repeated a million times", kOdsBombs + "ods_row_bomb", kExpanded},
        {"ods value cells repeated past the bound", kOdsBombs + "ods_column_bomb", kExpanded},
        {"ods long text repeated past the bound", kOdsBombs + "ods_wide_text_bomb", kExpanded},
        {"ods value past the last column", kOdsBombs + "ods_past_the_columns", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [growthKb, boxes] = ImportInFork(c.path);
        EXPECT_EQ(boxes, "엑셀화일을 열수 없습니다.;");
        EXPECT_GE(growthKb, 0);
        std::printf("%s: the client grew by %ld KiB\n", c.name, growthKb);
        // Refused before anything of that size is read: the client grows by a small part of
        // what the file claims, whatever the build adds to each byte it does hold.
        if (c.claimed > 0) {
            EXPECT_LT(static_cast<double>(growthKb) * 1024, c.claimed / 10)
                << "the client grew by " << growthKb << " KiB";
        }
    }
    const auto [growthKb, boxes] = ImportInFork(good);
    EXPECT_EQ(boxes, "") << "the uncrafted workbook opens";
}

}  // namespace
}  // namespace pellora
