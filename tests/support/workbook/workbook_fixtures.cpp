/*
 * Writes the same sample workbook in two formats and gives the texts and sheet names a reader
 * should report for it. The xlsx comes from libxlsxwriter plus a zip patch, and the xls from a
 * Python xlwt script. Both have 25 sheets: a first sheet with cells in rows 2 to 6 and columns 1
 * to 3 counting from 0, an empty sheet, a sheet with one cell, and 22 more empty sheets.
 */
#include "workbook_fixtures.h"

#include <xlsxwriter.h>

#include <stdexcept>

#include "platform/cp949.h"

namespace pellora::test {

namespace {

// Rows and columns count from 0, as in the C writer below, and the error cell is set through its
// row object.
const char* const kSampleXlsScript = R"PY(
import datetime, sys, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet(u'수신자')
date = xlwt.easyxf(num_format_str='yyyy-mm-dd')
stamp = xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss')
ws.write(2, 1, 1012345678)
ws.write(2, 2, u'홍길동')
ws.write(2, 3, 3.25)
ws.write(3, 1, True)
ws.write(3, 2, False)
ws.write(3, 3, datetime.date(2024, 3, 5), date)
ws.write(4, 1, datetime.datetime(2024, 3, 5, 13, 4, 5), stamp)
ws.write(4, 2, 3)
ws.row(4).set_cell_error(3, '#DIV/0!')
ws.write(5, 1, 0.1)
ws.write(5, 2, -42)
ws.write(5, 3, 1e20)
ws.write(6, 1, u'ab,c')
ws.write(6, 3, 123456789012345)
wb.add_sheet(u'빈시트')
wb.add_sheet(u'한칸').write(0, 0, u'x')
for i in range(4, 26):
    wb.add_sheet(u'시트%d' % i)
wb.save(sys.argv[1])
)PY";

// Rewrites the whole archive, keeping each entry's info, with old replaced by new in the named
// entry. It exits with code 3 when old is absent from that entry.
const char* const kPatchZipScript = R"PY(
import sys, zipfile
path, entry, old, new = sys.argv[1], sys.argv[2], sys.argv[3].encode(), sys.argv[4].encode()
with zipfile.ZipFile(path) as src:
    items = [(i, src.read(i.filename)) for i in src.infolist()]
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as out:
    for info, data in items:
        if info.filename == entry:
            if old not in data:
                sys.exit(3)
            data = data.replace(old, new)
        out.writestr(info, data)
)PY";

}  // namespace

std::vector<std::vector<std::string>> SampleSheetTexts() {
    // Sheet 1's used range, row by row. Only the one non-ASCII text is converted to CP949,
    // booleans read as words, the error cell and blank cells are empty, and 1e20 reads as 1E+20.
    return {
        {"1012345678", cp949::FromUtf8("홍길동"), "3.25"},
        {"True", "False", "2024-03-05"},
        {"2024-03-05 13:04:05", "3", ""},
        {"0.1", "-42", "1E+20"},
        {"ab,c", "", "123456789012345"},
    };
}

std::string SampleSheetName(int n) {
    if (n == 1) return "수신자";
    if (n == 2) return "빈시트";
    if (n == 3) return "한칸";
    // Sheet 4 is named 시트4, and so on up to 25.
    return "시트" + std::to_string(n);
}

void WriteSampleXlsx(const std::string& path) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (wb == nullptr) throw std::runtime_error("workbook_new");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* stamp = workbook_add_format(wb);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");
    lxw_worksheet* ws = workbook_add_worksheet(wb, SampleSheetName(1).c_str());
    CheckXlsx(worksheet_write_number(ws, 2, 1, 1012345678, nullptr));
    CheckXlsx(worksheet_write_string(ws, 2, 2, "홍길동", nullptr));
    CheckXlsx(worksheet_write_number(ws, 2, 3, 3.25, nullptr));
    CheckXlsx(worksheet_write_boolean(ws, 3, 1, 1, nullptr));
    CheckXlsx(worksheet_write_boolean(ws, 3, 2, 0, nullptr));
    lxw_datetime day = {2024, 3, 5, 0, 0, 0};
    CheckXlsx(worksheet_write_datetime(ws, 3, 3, &day, date));
    lxw_datetime moment = {2024, 3, 5, 13, 4, 5};
    CheckXlsx(worksheet_write_datetime(ws, 4, 1, &moment, stamp));
    // The cached result 3 is what a reader should report for this formula cell.
    CheckXlsx(worksheet_write_formula_num(ws, 4, 2, "=1+2", nullptr, 3));
    // Written as a formula with a number result, then turned into an error result below.
    CheckXlsx(worksheet_write_formula_num(ws, 4, 3, "=1/0", nullptr, 777));
    CheckXlsx(worksheet_write_number(ws, 5, 1, 0.1, nullptr));
    CheckXlsx(worksheet_write_number(ws, 5, 2, -42, nullptr));
    CheckXlsx(worksheet_write_number(ws, 5, 3, 1e20, nullptr));
    CheckXlsx(worksheet_write_string(ws, 6, 1, "ab,c", nullptr));
    CheckXlsx(worksheet_write_number(ws, 6, 3, 123456789012345.0, nullptr));
    workbook_add_worksheet(wb, SampleSheetName(2).c_str());
    lxw_worksheet* single = workbook_add_worksheet(wb, SampleSheetName(3).c_str());
    CheckXlsx(worksheet_write_string(single, 0, 0, "x", nullptr));
    for (int n = 4; n <= 25; ++n) workbook_add_worksheet(wb, SampleSheetName(n).c_str());
    CheckXlsx(workbook_close(wb));
    // This runs after workbook_close, once the archive is on disk. Row 4, column 3 counting from 0
    // is cell D5. The search text must match the writer's XML exactly, or the patch script exits
    // with 3 and this throws.
    PatchZipEntry(path, "xl/worksheets/sheet1.xml", "<c r=\"D5\"><f>1/0</f><v>777</v></c>",
                  "<c r=\"D5\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>");
}

void WriteSampleXls(const std::string& path) {
    if (RunPython(kSampleXlsScript, {path}) != 0) throw std::runtime_error("xlwt script failed");
}

void PatchZipEntry(const std::string& path, const std::string& entry, const std::string& from,
                   const std::string& to) {
    if (RunPython(kPatchZipScript, {path, entry, from, to}) != 0) {
        throw std::runtime_error("zip patch failed for " + entry);
    }
}

}  // namespace pellora::test
