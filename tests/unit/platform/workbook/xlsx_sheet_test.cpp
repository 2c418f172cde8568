/*
 * Tests the XLSX worksheet and shared-strings readers on hand-written XML fragments. Read wraps a
 * fragment in worksheet and sheetData elements, gathers every cell the reader hands back as a
 * tuple, and returns the reader's reason string through why. The tuples hold a zero-based row and
 * column, the value type, whether a formula was present, and the stored value as UTF-8. A case
 * passes only when both the cells and the reason match, and an empty reason stands for a read that
 * succeeded.
 */
#include "platform/workbook/xlsx_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/workbook/xlsx_shared_strings.h"

namespace pellora::workbook {
namespace {

using Cell = std::tuple<int, int, XlsxValueType, bool, std::string>;

// The callback returns true for every cell, and why receives the reader's result, so the failure
// cases can check the reason even though the cells gathered before the failure are dropped.
std::vector<Cell> Read(const std::string& sheetData, std::string& why) {
    std::vector<Cell> cells;
    why = ReadXlsxSheet("<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>",
                        [&](const XlsxCell& c) {
                            cells.emplace_back(c.row, c.col, c.type, c.formula, c.value);
                            return true;
                        });
    return cells;
}

// Every form a writer stores a cell in reaches the reader with its place and stored value.
TEST(XlsxSheet, EveryStoredFormGivesItsPlaceAndValue) {
    using T = XlsxValueType;
    // The cells are listed in the order the reader reports them, because the whole vector is
    // compared at once.
    struct Case {
        const char* name;
        std::string xml;
        std::vector<Cell> cells;
    };
    // References become zero-based places: "C2" gives (1, 2) and "XFD1048576" gives (1048575,
    // 16383). Cells without a reference take the next column, and rows without one take the next
    // row, as the fifth case traces from C2 to column 3.
    const std::vector<Case> cases = {
        {"number without type",
         "<row r=\"2\"><c r=\"C2\"><v>12000</v></c></row>",
         {{1, 2, T::Number, false, "12000"}}},
        {"typed number, shared string",
         "<row><c r=\"A1\" t=\"n\"><v>-0.5</v></c>"
         "<c r=\"B1\" t=\"s\"><v>3</v></c></row>",
         {{0, 0, T::Number, false, "-0.5"}, {0, 1, T::SharedString, false, "3"}}},
        {"formula results of every type",
         "<row r=\"1\"><c r=\"A1\"><f>B1+1</f><v>2</v></c><c r=\"B1\" t=\"str\"><f>X</f>"
         "<v>&#xAE40;</v></c><c r=\"C1\" t=\"b\"><f>1&gt;0</f><v>1</v></c>"
         "<c r=\"D1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>",
         {{0, 0, T::Number, true, "2"},
          {0, 1, T::FormulaText, true, "\xEA\xB9\x80"},
          {0, 2, T::Boolean, true, "1"},
          {0, 3, T::Error, true, "#DIV/0!"}}},
        {"formula without a result is no cell",
         "<row r=\"1\"><c r=\"A1\"><f>1+1</f></c></row>",
         {}},
        {"styled empty cell is no cell", "<row r=\"1\"><c r=\"A1\" s=\"4\"/></row>", {}},
        {"rich inline text without phonetic hints",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\">\n  <is>\n    <r><t>ki</t></r><r><t "
         "xml:space=\"preserve\">m </t></r><rPh><t>x</t></rPh>\n  </is>\n</c></row>",
         {{0, 0, T::InlineString, false, "kim "}}},
        {"ISO date",
         "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2027-01-15T00:00:00</v></c></row>",
         {{0, 0, T::Date, false, "2027-01-15T00:00:00"}}},
        {"cells and rows without references follow the previous ones",
         "<row><c><v>1</v></c><c><v>2</v></c></row><row><c r=\"C2\"><v>3</v></c><c><v>4</v></c>"
         "</row><row><c><v>5</v></c></row>",
         {{0, 0, T::Number, false, "1"},
          {0, 1, T::Number, false, "2"},
          {1, 2, T::Number, false, "3"},
          {1, 3, T::Number, false, "4"},
          {2, 0, T::Number, false, "5"}}},
        {"the last row and column",
         "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>",
         {{1048575, 16383, T::Number, false, "1"}}},
        {"text escapes and line ends in texts; a number's value as stored",
         "<row r=\"1\"><c r=\"A1\" t=\"str\"><f>X</f><v>a_x000D_b\r\nc_x0041Z</v></c>"
         "<c r=\"B1\" t=\"inlineStr\"><is><t>_x005F_x0041_</t><rPh><t>_x0041_</t></rPh></is>"
         "</c><c r=\"C1\" t=\"e\"><v>_x0041_</v></c></row>",
         {{0, 0, T::FormulaText, true, "a\rb\nc_x0041Z"},
          {0, 1, T::InlineString, false, "_x0041_"},
          {0, 2, T::Error, false, "_x0041_"}}},
        {"entities",
         "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#0;|a & b|&apos;|&#XAE40;|&#xae40;|&#13;</v>"
         "</c></row>",
         {{0, 0, T::FormulaText, false, "\xEF\xBF\xBD|a & b|'|\xEA\xB9\x80|\xEA\xB9\x80|\r"}}},
        {"attributes of other namespaces are not the cell's",
         "<row r=\"2\"><c xmlns:r=\"urn:x\" r=\"B2\"><v>1</v></c><c xmlns:x=\"urn:x\" "
         "x:r=\"F9\" x:t=\"s\"><v>2</v></c><m:c xmlns:m=\"http://purl.oclc.org/ooxml/"
         "spreadsheetml/main\" m:r=\"E2\" m:t=\"str\"><m:v>3</m:v></m:c></row>",
         {{1, 1, T::Number, false, "1"},
          {1, 2, T::Number, false, "2"},
          {1, 4, T::FormulaText, false, "3"}}},
        {"a namespace prefix holds inside its element only",
         "<row r=\"1\"><m:c xmlns:m=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
         "main\" m:r=\"B1\"><m:v>1</m:v></m:c><c m:r=\"E1\"><v>2</v></c></row>",
         {{0, 1, T::Number, false, "1"}, {0, 2, T::Number, false, "2"}}},
        {"a row opened inside a cell moves nothing",
         "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>kim</t></is><row></row></c></row>",
         {{2, 1, T::InlineString, false, "kim"}}},
    };
    // Every case must also leave why empty, so a case whose cells match still fails if the reader
    // reports a problem.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(Read(c.xml, why), c.cells);
        EXPECT_EQ(why, "");
    }
}

// The shared strings: the runs of a text joined, its phonetic hints left out, escapes decoded,
// and no more texts than the bound.
TEST(XlsxSharedStrings, TextsInOrderWithinTheirBound) {
    // There are three entries: the first has its phonetic run dropped and _x000D_ turned into a
    // carriage return, the second joins two runs and keeps the preserved space, and the third is
    // an empty text.
    const std::string xml =
        "<sst><si><t>a_x000D_</t><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si>"
        "<si><r><t>b</t></r><r><t xml:space=\"preserve\"> c</t></r><phoneticPr/></si>"
        "<si><t/></si></sst>";
    std::vector<std::string> texts;
    // A bound of 3 equals the number of entries, so the read succeeds. A bound of 2 is one short
    // of the entries and is refused.
    EXPECT_EQ(ReadSharedStrings(xml, 3, texts), "");
    EXPECT_EQ(texts, (std::vector<std::string>{"a\r", "b c", ""}));
    texts.clear();
    EXPECT_EQ(ReadSharedStrings(xml, 2, texts), "too many shared strings");
}

// A part that cannot be read as stored says why, so that its sheet is refused.
TEST(XlsxSheet, PartsThatCannotBeReadSayWhy) {
    struct Case {
        const char* xml;
        const char* why;
    };
    // Each case breaks one limit. XFE is one column past XFD, 1048577 is one row past the last, A0
    // has row zero, a1 uses a lowercase column, one cell is never closed, and one document ends
    // inside a comment.
    const Case cases[] = {
        {"<row r=\"1\"><c r=\"A1\" t=\"x\"><v>1</v></c></row>", "unknown cell type \"x\""},
        {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "bad cell reference"},
        {"<row r=\"1048577\"><c><v>1</v></c></row>", "bad row number"},
        {"<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>", "bad cell reference"},
        {"<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>", "bad cell reference"},
        {"<row r=\"1\"><c r=\"a1\"><v>1</v></c></row>", "bad cell reference"},
        {"<row r=\"1\"><c r=\"A1\"><v>1</v></row>", "a cell does not end"},
        {"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><!--", "malformed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string why;
        // Only the reason is checked here, and the returned cells are ignored.
        Read(c.xml, why);
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
}  // namespace pellora::workbook
