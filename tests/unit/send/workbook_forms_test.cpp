// Workbooks made the ways other programs make them, each through the real import into the grid:
// every cell of the used range reaches the grid, whatever form its writer chose.

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "client/recipients/excel_import.h"
#include "tests/support/send/import_fixtures.h"
#include "tests/support/trace_capture.h"
#include "tests/support/workbook/hand_xlsx.h"

namespace pellora {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The recipients every fixture holds, as the grid shows them (UTF-8).
const Rows kRecipients = {
    {"이름", "전화번호", "금액", "확인"},
    {"홍길동", "01012345678", "1500", "True"},
    {"김영희", "0212345678", "2.5", "False"},
};

// Writes kRecipients with libxlsxwriter; constant memory mode writes its texts inline.
void WriteRecipientsXlsx(const std::string& path, bool constantMemory) {
    // Zero-initialising leaves every other workbook option at its default; only constant memory is
    // switched.
    lxw_workbook_options options = {};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    // In constant memory mode rows must be written in ascending order, which the loops below keep.
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    // The sheet name is checked later as the second item of the sheet combo.
    lxw_worksheet* ws = workbook_add_worksheet(wb, "명단");
    for (lxw_col_t c = 0; c < 4; ++c) {
        // Header row as plain strings, stored in the shared string table unless constant memory is
        // on.
        test::CheckXlsx(worksheet_write_string(ws, 0, c, kRecipients[0][c].c_str(), nullptr));
    }
    for (lxw_row_t r = 1; r <= 2; ++r) {
        const std::vector<std::string>& row = kRecipients[r];
        test::CheckXlsx(worksheet_write_string(ws, r, 0, row[0].c_str(), nullptr));
        test::CheckXlsx(worksheet_write_string(ws, r, 1, row[1].c_str(), nullptr));
        // Stored as a real number; the grid must show 1500 without a decimal point and 2.5 as
        // written.
        test::CheckXlsx(worksheet_write_number(ws, r, 2, std::stod(row[2]), nullptr));
        // Stored as a boolean; the expected grid shows it as True or False.
        test::CheckXlsx(worksheet_write_boolean(ws, r, 3, row[3] == "True", nullptr));
    }
    // Rich text: a name in two runs.
    lxw_rich_string_tuple plain = {nullptr, const_cast<char*>("박")};
    lxw_rich_string_tuple strong = {bold, const_cast<char*>("민수")};
    // libxlsxwriter reads the runs up to the null entry; the grid must show the runs joined as one
    // name.
    lxw_rich_string_tuple* runs[] = {&plain, &strong, nullptr};
    test::CheckXlsx(worksheet_write_rich_string(ws, 3, 0, runs, nullptr));
    // The formula is stored with a cached result; the expected grid holds that result, not the
    // formula text.
    test::CheckXlsx(
        worksheet_write_formula_str(ws, 3, 1, "=\"0\"&\"1099998888\"", nullptr, "01099998888"));
    test::CheckXlsx(worksheet_write_formula_num(ws, 3, 2, "=C2+C3", nullptr, 1502.5));
    // Fields are year, month, day, hour, minute, second; with the date format the grid must show
    // 2024-03-05.
    lxw_datetime day = {2024, 3, 5, 0, 0, 0};
    test::CheckXlsx(worksheet_write_datetime(ws, 3, 3, &day, date));
    // The file is only written on close, so a write error surfaces here.
    test::CheckXlsx(workbook_close(wb));
}

// The fourth row of the libxlsxwriter, ods, xls and extended hand-built forms, in the text the
// grid shows.
const Rows kRecipientsWithExtras = [] {
    Rows rows = kRecipients;
    rows.push_back({"박민수", "01099998888", "1502.5", "2024-03-05"});
    return rows;
}();

// Sheet XML of kRecipients written by hand in the given cell form.
std::string RecipientsSheet(const std::string& dimension, bool withReferences, bool inlineText) {
    // Inline form puts the text in the cell; shared form stores only sharedIndex, which must match
    // the position in kRecipientsShared.
    auto text = [&](const std::string& ref, const std::string& s, int sharedIndex) {
        const std::string r = withReferences ? " r=\"" + ref + "\"" : "";
        if (inlineText) return "<c" + r + " t=\"inlineStr\"><is><t>" + s + "</t></is></c>";
        return "<c" + r + " t=\"s\"><v>" + std::to_string(sharedIndex) + "</v></c>";
    };
    // An empty type omits the t attribute, so the cell falls back to the default number type.
    auto value = [&](const std::string& ref, const std::string& type, const std::string& v) {
        const std::string r = withReferences ? " r=\"" + ref + "\"" : "";
        return "<c" + r + (type.empty() ? "" : " t=\"" + type + "\"") + "><v>" + v + "</v></c>";
    };
    auto row = [&](int n, const std::string& cells) {
        return (withReferences ? "<row r=\"" + std::to_string(n) + "\">" : "<row>") + cells +
               "</row>";
    };
    // An empty dimension leaves out the dimension element, so the importer must find the range
    // from the cells alone.
    std::string xml = dimension.empty() ? "" : "<dimension ref=\"" + dimension + "\"/>";
    xml += "<sheetData>";
    xml += row(1, text("A1", "이름", 0) + text("B1", "전화번호", 1) + text("C1", "금액", 2) +
                      text("D1", "확인", 3));
    // D2 has type b and value 1, which the grid must show as True; C2 is an untyped number.
    xml += row(2, text("A2", "홍길동", 4) + text("B2", "01012345678", 5) + value("C2", "", "1500") +
                      value("D2", "b", "1"));
    xml += row(3, text("A3", "김영희", 6) + text("B3", "0212345678", 7) + value("C3", "n", "2.5") +
                      value("D3", "b", "0"));
    xml += "</sheetData>";
    return xml;
}

// Eight entries in index order 0 to 7, as RecipientsSheet refers to them; an extra entry appended
// after them gets index 8.
const char* const kRecipientsShared =
    "<si><t>이름</t></si><si><t>전화번호</t></si><si><t>금액</t></si><si><t>확인</t></si>"
    "<si><t>홍길동</t></si><si><t>01012345678</t></si><si><t>김영희</t></si>"
    "<si><t>0212345678</t></si>";

// Writes an ODS zip with the mimetype entry first and uncompressed, the ZipInfo default; the
// fourth row holds a text span, a string formula, a float formula and a date, each with its value
// stored beside the formula.
const char* const kOdsScript = R"PY(
import sys, zipfile
rows = [['이름', '전화번호', '금액', '확인'],
        ['홍길동', '01012345678', 1500, True],
        ['김영희', '0212345678', 2.5, False]]
def cell(v):
    if isinstance(v, bool):
        return ('<table:table-cell office:value-type="boolean" office:boolean-value="%s">'
                '<text:p>%s</text:p></table:table-cell>') % (str(v).lower(), v)
    if isinstance(v, (int, float)):
        return ('<table:table-cell office:value-type="float" office:value="%s">'
                '<text:p>%s</text:p></table:table-cell>') % (v, v)
    return ('<table:table-cell office:value-type="string"><text:p>%s</text:p>'
            '</table:table-cell>') % v
body = ''.join('<table:table-row>%s</table:table-row>' % ''.join(cell(v) for v in r) for r in rows)
body += ('<table:table-row><table:table-cell office:value-type="string"><text:p>박'
         '<text:span text:style-name="T1">민수</text:span></text:p></table:table-cell>'
         '<table:table-cell table:formula="of:=&quot;0&quot;&amp;&quot;1099998888&quot;" '
         'office:value-type="string" office:string-value="01099998888"><text:p>01099998888</text:p>'
         '</table:table-cell>'
         '<table:table-cell table:formula="of:=[.C2]+[.C3]" office:value-type="float" '
         'office:value="1502.5"><text:p>1502.5</text:p></table:table-cell>'
         '<table:table-cell office:value-type="date" office:date-value="2024-03-05">'
         '<text:p>2024-03-05</text:p></table:table-cell></table:table-row>')
content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content '
  'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
  'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
  'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
  '<office:body><office:spreadsheet><table:table table:name="명단">%s</table:table>'
  '</office:spreadsheet></office:body></office:document-content>') % body
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
    z.writestr('content.xml', content.encode('utf-8'), zipfile.ZIP_DEFLATED)
)PY";

// Writes a legacy .xls with xlwt; the date cell gets a yyyy-mm-dd number format so it reads back
// as a date.
const char* const kXlsScript = R"PY(
import datetime, sys, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet(u'명단')
rows = [[u'이름', u'전화번호', u'금액', u'확인'],
        [u'홍길동', u'01012345678', 1500, True],
        [u'김영희', u'0212345678', 2.5, False]]
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        ws.write(r, c, v)
ws.write(3, 0, u'박민수')
ws.write(3, 1, u'01099998888')
ws.write(3, 2, 1502.5)
ws.write(3, 3, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str='yyyy-mm-dd'))
wb.save(sys.argv[1])
)PY";

// name labels the trace, write creates the workbook at the given path, and expected is the grid
// the import must show.
struct Form {
    const char* name;
    std::function<void(const std::string& path)> write;
    Rows expected;
};

std::vector<Form> Forms() {
    // A1:D3 matches the three rows and four columns RecipientsSheet writes.
    const std::string dim = "A1:D3";
    return {
        {"shared strings (libxlsxwriter)",
         [](const std::string& p) { WriteRecipientsXlsx(p, false); }, kRecipientsWithExtras},
        {"inline strings (libxlsxwriter, constant memory)",
         [](const std::string& p) { WriteRecipientsXlsx(p, true); }, kRecipientsWithExtras},
        {"inline strings with references (hand-built)",
         [dim](const std::string& p) { test::WriteHandXlsx(p, RecipientsSheet(dim, true, true)); },
         kRecipients},
        {"inline strings without references (hand-built)",
         [dim](const std::string& p) { test::WriteHandXlsx(p, RecipientsSheet(dim, false, true)); },
         kRecipients},
        {"shared strings without references (hand-built)",
         [dim](const std::string& p) {
             // Without r attributes the importer must place cells by their order within each row.
             test::WriteHandXlsx(p, RecipientsSheet(dim, false, false), kRecipientsShared);
         },
         kRecipients},
        {"no dimension (hand-built)",
         [](const std::string& p) {
             test::WriteHandXlsx(p, RecipientsSheet("", true, false), kRecipientsShared);
         },
         kRecipients},
        {"dimension smaller than the cells (hand-built)",
         [](const std::string& p) {
             // Cells outside a too-small dimension must still be imported.
             test::WriteHandXlsx(p, RecipientsSheet("A1", true, false), kRecipientsShared);
         },
         kRecipients},
        {"dimension of the whole sheet (hand-built)",
         [](const std::string& p) {
             // The grid must not grow to this range: the expected grid is still three rows of four
             // cells.
             test::WriteHandXlsx(p, RecipientsSheet("A1:XFD1048576", true, true));
         },
         kRecipients},
        {"rich-text runs in shared and inline strings (hand-built)",
         [dim](const std::string& p) {
             std::string sheet = RecipientsSheet(dim, true, false);
             const std::string from = "</sheetData>";
             // Adds row 4 before the end of sheetData. A4 refers to shared entry 8, the rich entry
             // appended below, whose phonetic rPh run must not reach the grid. B4's two inline
             // runs join into 01099998888. D4's style 1 selects the second xf, format 164, so
             // serial 45356 shows as 2024-03-05.
             sheet.insert(sheet.find(from),
                          "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>8</v></c>"
                          "<c r=\"B4\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>010</t></r>"
                          "<r><t xml:space=\"preserve\">99998888</t></r></is></c>"
                          "<c r=\"C4\"><f>C2+C3</f><v>1502.5</v></c>"
                          "<c r=\"D4\" s=\"1\"><v>45356</v></c></row>");
             test::WriteHandXlsx(
                 p, sheet,
                 std::string(kRecipientsShared) +
                     "<si><r><t>박</t></r><r><rPr><b/><sz val=\"11\"/></rPr><t>민수</t></r>"
                     "<rPh sb=\"0\" eb=\"1\"><t>パク</t></rPh></si>",
                 "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
                 "</numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" "
                 "applyNumberFormat=\"1\"/></cellXfs>");
         },
         kRecipientsWithExtras},
        {"inline strings with a namespace prefix and character references (hand-built)",
         [dim](const std::string& p) {
             // Puts an x: prefix on every element, opening and closing, for example <row to <x:row
             // and </c to </x:c.
             std::string sheet = std::regex_replace(RecipientsSheet(dim, true, true),
                                                    std::regex("<(/?)([a-zA-Z])"), "<$1x:$2");
             // Only the first character is replaced, measured in UTF-8 bytes; the expected grid is
             // unchanged, so the reference must resolve back to it.
             sheet.replace(sheet.find("홍길동"), std::string("홍").size(), "&#xD64D;");
             // A CDATA section replaces the first character of the name; the importer must read
             // its content as text.
             sheet.replace(sheet.find("김영희"), std::string("김").size(), "<![CDATA[김]]>");
             // The whole part in the prefixed form, as some exporters write it.
             std::vector<test::ZipEntry> parts = test::HandXlsxParts(sheet);
             for (test::ZipEntry& part : parts) {
                 if (part.first != "xl/worksheets/sheet1.xml") continue;
                 // body is located before part.second is reassigned, because the substr calls
                 // below read the old text.
                 const std::size_t body = part.second.find("<x:");
                 // Keeps the text before the root tag, swaps the root for an x:worksheet root that
                 // binds the prefix, and keeps the body from the first prefixed tag up to the old
                 // closing tag.
                 part.second = part.second.substr(0, part.second.find("<worksheet")) +
                               "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/"
                               "spreadsheetml/2006/main\">" +
                               part.second.substr(body, part.second.rfind("</worksheet>") - body) +
                               "</x:worksheet>";
             }
             test::WriteZip(p, parts);
         },
         kRecipients},
        {"ISO dates and formula texts (hand-built)",
         [dim](const std::string& p) {
             std::string sheet = RecipientsSheet(dim, true, true);
             // B4 is a str formula whose cached text is the value shown; D4 has type d with an ISO
             // datetime, which the grid must show as the date alone.
             sheet.insert(sheet.find("</sheetData>"),
                          "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>박민수</t></is></c>"
                          "<c r=\"B4\" t=\"str\"><f>\"0\"&amp;\"1099998888\"</f>"
                          "<v>01099998888</v></c><c r=\"C4\" t=\"n\"><v>1502.5</v></c>"
                          "<c r=\"D4\" t=\"d\"><v>2024-03-05T00:00:00</v></c></row>");
             test::WriteHandXlsx(p, sheet);
         },
         kRecipientsWithExtras},
        {"ods", [](const std::string& p) { ASSERT_EQ(test::RunPython(kOdsScript, {p}), 0); },
         kRecipientsWithExtras},
        {"xls (python3-xlwt)",
         [](const std::string& p) { ASSERT_EQ(test::RunPython(kXlsScript, {p}), 0); },
         kRecipientsWithExtras},
    };
}

TEST(WorkbookForms, EveryCellOfEveryFormReachesTheGrid) {
    test::TempFolder dir;
    int n = 0;
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        // Each form gets its own file, book1, book2 and so on, in the temporary folder.
        const std::string path = dir.File("book" + std::to_string(++n));
        form.write(path);
        // A fresh view per form keeps message boxes and grid contents from leaking between forms.
        test::FakeView view;
        test::ImportFirstSheet(view, path);
        // On failure the first message box text is streamed to show why the import refused.
        EXPECT_TRUE(view.BoxTexts().empty()) << (view.BoxTexts().empty() ? "" : view.BoxTexts()[0]);
        // The combo holds two items, the sheet name at index 1.
        ASSERT_EQ(view.form.m_comboSheet.items.size(), 2u);
        EXPECT_EQ(view.form.m_comboSheet.items[1], test::Cp("명단"));
        Rows grid;
        // Grid row 0 and column 0 are skipped; imported cells start at row 1, column 1.
        for (int r = 1; r < view.grid.RowCount(); ++r) {
            grid.emplace_back();
            for (int c = 1; c < view.grid.ColumnCount(); ++c)
                grid.back().push_back(view.Cell(r, c));
        }
        EXPECT_EQ(grid, form.expected);
        // The recipient count covers every imported row, the first included: 3 for kRecipients, 4
        // with the extra row.
        EXPECT_EQ(view.form.m_strSendTo, std::to_string(form.expected.size()));
    }
}  // namespace

}  // namespace
}  // namespace pellora

namespace pellora {
namespace {

// A sheet holding a cell that cannot be read as its writer stored it gives the message, never a
// grid with the cell missing.
TEST(WorkbookForms, SheetOfUnreadableCellsGivesTheMessage) {
    // Each case is a B1 cell that cannot be read: an unknown type, a number with a comma, and
    // shared index 0 in a workbook written without a shared string table.
    const struct {
        const char* cell;
        const char* why;
    } cases[] = {
        {"<c r=\"B1\" t=\"q\"><v>2024-03-06</v></c>", "unknown cell type \"q\""},
        {"<c r=\"B1\"><v>1,5</v></c>", "bad number at row 1, column 2"},
        {"<c r=\"B1\" t=\"s\"><v>0</v></c>", "a shared string that is not in the table"},
    };
    test::TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // The same file name is reused, each case overwriting the last.
        const std::string path = dir.File("unreadable.xlsx");
        // A1 is a readable inline cell, so a grid holding A1 but missing B1 would show the cell
        // dropped.
        test::WriteHandXlsx(path, std::string("<sheetData><row r=\"1\"><c r=\"A1\" "
                                              "t=\"inlineStr\"><is><t>kim</t></is></c>") +
                                      c.cell + "</row></sheetData>");
        // Trace lines of the import channel are collected from here for the check below.
        test::TraceCapture capture("import");
        test::FakeView view;
        test::ImportFirstSheet(view, path);
        EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"엑셀화일을 열수 없습니다."});
        // No recipients are counted, so no partial grid is kept.
        EXPECT_EQ(view.form.m_strSendTo, "0");
        // The reason is traced with the sheet number in one line.
        EXPECT_TRUE(capture.HasLine({"sheet 1", c.why})) << capture.Text();
    }
}  // namespace

}  // namespace
}  // namespace pellora
