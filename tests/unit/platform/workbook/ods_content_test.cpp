/*
 * Checks how OpenDocument spreadsheet content becomes cell text. Each test wraps its tables in a
 * content part with three fixed automatic styles and passes it, with a fixed styles part, to
 * ReadOdsContent, which fills a WorkbookModel through a CellCollector. Read then hands the model
 * to a LoadedWorkbook and turns each sheet's used range back into a grid of strings. The tests
 * cover value types and data styles, column default styles, row and column repeats, the cell bound
 * on repeats, and the refusal of one table with its reason while the others still read.
 */
#include "platform/workbook/ods_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Shared styles part. N36 is a date style, N99 a boolean style and N2 a plain number style. The
// named cell style "Dated" points at N36, so any cell style whose parent is Dated reads numbers as
// dates.
constexpr const char* kStyles =
    "<office:document-styles><office:styles>"
    "<number:date-style style:name=\"N36\"><number:year/></number:date-style>"
    "<number:boolean-style style:name=\"N99\"><number:boolean/></number:boolean-style>"
    "<number:number-style style:name=\"N2\"/>"
    "<style:style style:name=\"Dated\" style:family=\"table-cell\" "
    "style:data-style-name=\"N36\"/>"
    "</office:styles></office:document-styles>";

// The three automatic styles reach a data style in different ways. ce1 has no data style of its
// own and gets N36 only through its parent Dated. ce2 names N99 directly and ce3 names the plain
// N2.
std::string Content(const std::string& tables) {
    return "<office:document-content><office:automatic-styles>"
           "<style:style style:name=\"ce1\" style:family=\"table-cell\" "
           "style:parent-style-name=\"Dated\"/>"
           "<style:style style:name=\"ce2\" style:family=\"table-cell\" "
           "style:data-style-name=\"N99\"/>"
           "<style:style style:name=\"ce3\" style:family=\"table-cell\" "
           "style:data-style-name=\"N2\"/>"
           "</office:automatic-styles><office:body><office:spreadsheet>" +
           tables + "</office:spreadsheet></office:body></office:document-content>";
}

// Wraps rows in a single table named "S", so one call gives one sheet.
std::string Table1(const std::string& rows) {
    return "<table:table table:name=\"S\">" + rows + "</table:table>";
}

// The used ranges of every table; a refused table reads as one cell "refused: WHY".
std::vector<Table> Read(const std::string& tables, long maxCells = kMaxCells) {
    // The bound is set on the model before the collector is built over it. The bomb test uses the
    // same order.
    WorkbookModel model;
    model.maxCells = maxCells;
    CellCollector cells(model);
    // An empty string means the document as a whole read. A refused table does not make this fail:
    // it shows up only in that sheet's refusal.
    EXPECT_EQ(ReadOdsContent(Content(tables), kStyles, cells), "");
    // Store runs before model.sheets is looked at, both here and in the bomb test.
    cells.Store();
    std::vector<Table> out;
    // The count and the refusals are taken now because the model is moved into the LoadedWorkbook
    // next.
    const std::size_t count = model.sheets.size();
    std::vector<std::string> refusals;
    for (const RawSheet& s : model.sheets) refusals.push_back(s.refusal);
    LoadedWorkbook book(std::move(model), "");
    // Sheets are numbered from 1 in UsedRange, so sheet n's refusal is refusals[n - 1].
    for (std::size_t n = 1; n <= count; ++n) {
        CellTable t;
        // A false result marks a refused table. BoolStyle::Words makes booleans read as "True" and
        // "False".
        if (!book.UsedRange(static_cast<int>(n), BoolStyle::Words, t)) {
            out.push_back({{"refused: " + refusals[n - 1]}});
            continue;
        }
        Table rows;
        // CellTable rows and columns are 1-based, up to Rows() and Cols() inclusive.
        for (long r = 1; r <= t.Rows(); ++r) {
            rows.emplace_back();
            for (long c = 1; c <= t.Cols(); ++c) rows.back().push_back(t.At(r, c));
        }
        out.push_back(rows);
    }
    return out;
}

// With empty attributes this gives "<table:table-cell >", a cell with no value type.
std::string Cell(const std::string& attributes, const std::string& body = "") {
    return "<table:table-cell " + attributes + ">" + body + "</table:table-cell>";
}

// Every value type reads by the one rule; a number is a date only by its own data style.
TEST(OdsContent, EveryValueTypeReadsByItsOwnStyle) {
    // name labels the trace, cell is the XML of one cell and text is what that cell must read as.
    struct Case {
        const char* name;
        std::string cell;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"float", Cell("office:value-type=\"float\" office:value=\"12000\"", "<text:p>x</text:p>"),
         "12000"},
        {"float beside a date", Cell("office:value-type=\"float\" office:value=\"3.25\""), "3.25"},
        {"percentage", Cell("office:value-type=\"percentage\" office:value=\"0.15\""), "0.15"},
        {"currency", Cell("office:value-type=\"currency\" office:value=\"-1500\""), "-1500"},
        {"number with a plain data style",
         Cell("table:style-name=\"ce3\" office:value-type=\"float\" office:value=\"10\""), "10"},
        {"number with an inherited date style",
         Cell("table:style-name=\"ce1\" office:value-type=\"float\" office:value=\"46402\""),
         "2027-01-15"},
        {"number with a boolean style",
         Cell("table:style-name=\"ce2\" office:value-type=\"float\" office:value=\"1\""), "True"},
        {"date", Cell("office:value-type=\"date\" office:date-value=\"2027-01-15\""), "2027-01-15"},
        {"date and time",
         Cell("office:value-type=\"date\" office:date-value=\"2027-02-28T14:05:00\""),
         "2027-02-28 14:05:00"},
        {"time", Cell("office:value-type=\"time\" office:time-value=\"PT014H05M00S\""), "14:05:00"},
        {"boolean", Cell("office:value-type=\"boolean\" office:boolean-value=\"false\""), "False"},
        {"string in spans, spaces, tabs and paragraphs",
         Cell("office:value-type=\"string\"",
              "<text:p>a<text:s text:c=\"2\"/><text:span>b</text:span><text:tab/>c</text:p>"
              "<text:p>d</text:p>"),
         "a  b\tc\nd"},
        {"string with a comment",
         Cell("office:value-type=\"string\"",
              "<office:annotation><text:p>note</text:p></office:annotation><text:p>kim</text:p>"),
         "kim"},
        {"formula text result",
         Cell(
             "table:formula=\"of:=1\" office:value-type=\"string\" office:string-value=\"a&amp;b\"",
             "<text:p>shown</text:p>"),
         "a&b"},
        {"formula error as text result",
         Cell("table:formula=\"of:=1/0\" office:value-type=\"string\" "
              "office:string-value=\"#DIV/0!\""),
         ""},
        {"formula error",
         Cell("table:formula=\"of:=1/0\" calcext:value-type=\"error\"", "<text:p>#DIV/0!</text:p>"),
         ""},
        {"text without a value type", Cell("", "<text:p>old</text:p>"), "old"},
        {"a comparison's result stored as a number shown as its word",
         Cell("table:formula=\"of:=1&gt;2\" office:value-type=\"float\" office:value=\"0\" "
              "calcext:value-type=\"float\"",
              "<text:p>FALSE</text:p>"),
         "False"},
        {"a number shown as the other word stays a number",
         Cell("table:formula=\"of:=0\" office:value-type=\"float\" office:value=\"0\"",
              "<text:p>TRUE</text:p>"),
         "0"},
        {"a typed error's text is text",
         Cell("office:value-type=\"string\"", "<text:p>#N/A</text:p>"), "#N/A"},
        {"a repeat of 0 is one cell",
         Cell("table:number-columns-repeated=\"0\" office:value-type=\"float\" "
              "office:value=\"7\""),
         "7"},
        {"a time of seconds", Cell("office:value-type=\"time\" office:time-value=\"PT00H00M05S\""),
         "00:00:05"},
        {"line ends in the XML and a line break",
         Cell("office:value-type=\"string\"", "<text:p>a\r\nb\rc<text:line-break/>d</text:p>"),
         "a\nb\nc\nd"},
    };
    // Each case is the second cell of a row whose first cell is a date. This shows that a plain
    // number beside a date does not take the date's reading. For example, 46402 under ce1 reads as
    // "2027-01-15" only through ce1's parent Dated and its style N36.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string date =
            Cell("office:value-type=\"date\" office:date-value=\"2027-01-15\"");
        const std::vector<Table> read =
            Read(Table1("<table:table-row>" + date + c.cell + "</table:table-row>"));
        ASSERT_EQ(read.size(), 1u);
        // Every case gives exactly one row of two columns: the date first, then the case's text.
        EXPECT_EQ(read[0], (Table{{"2027-01-15", c.text}}));
    }
}

// A column's default style reaches exactly the columns it repeats over.
TEST(OdsContent, AColumnStyleReachesItsRepeatedColumnsOnly) {
    // The first <table:table-column> repeats over two columns with ce1, so columns 1 and 2 read
    // 46402 as a date. Column 3 comes from a column with no default style, so it keeps the number.
    const std::string number = Cell("office:value-type=\"float\" office:value=\"46402\"");
    const std::vector<Table> read =
        Read(Table1("<table:table-column table:number-columns-repeated=\"2\" "
                    "table:default-cell-style-name=\"ce1\"/><table:table-column/>"
                    "<table:table-row>" +
                    number + number + number + "</table:table-row>"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (Table{{"2027-01-15", "2027-01-15", "46402"}}));
}

// Repeated rows and columns are expanded, covered cells hold their place, and repeats past the
// last value cost nothing.
TEST(OdsContent, RepeatsExpandAndCoveredCellsHoldTheirPlace) {
    // Layout: 3 rows of "kim", 5, 5, then 100000 empty rows, then a row of an empty cell, a
    // covered cell and 7, then 1048000 empty rows. The used range is 3 + 100000 + 1 = 100004 rows
    // by 3 columns.
    const std::string value = Cell("office:value-type=\"float\" office:value=\"7\"");
    const std::string tables = Table1(
        "<table:table-column table:number-columns-repeated=\"16384\"/>"
        "<table:table-row table:number-rows-repeated=\"3\">" +
        Cell("office:value-type=\"string\"", "<text:p>kim</text:p>") +
        Cell("table:number-columns-repeated=\"2\" office:value-type=\"float\" office:value=\"5\"") +
        "<table:table-cell table:number-columns-repeated=\"16381\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"100000\"><table:table-cell "
        "table:number-columns-repeated=\"16384\"/></table:table-row>"
        "<table:table-row><table:table-cell/><table:covered-table-cell/>" +
        value +
        "</table:table-row><table:table-row table:number-rows-repeated=\"1048000\">"
        "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>");
    // The bound holds the used range but not the empty repeats.
    const std::vector<Table> read = Read(tables, 100004 * 3);
    // The bound 100004 * 3 = 300012 is exactly the used range's cell count. Counting the 16381
    // empty cells in each of the first rows, or the trailing empty rows, would pass it.
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].size(), 100004u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(read[0][r], (std::vector<std::string>{"kim", "5", "5"}));
    // Row index 3 is the first of the 100000 empty repeated rows. It lies inside the used range,
    // so it reads as three empty strings.
    EXPECT_EQ(read[0][3], (std::vector<std::string>{"", "", ""}));
    // The last used row: the covered cell takes column 2, so the 7 lands in column 3.
    EXPECT_EQ(read[0][100003], (std::vector<std::string>{"", "", "7"}));
}

// Repeats that would hold more cells than the bound are refused before any copy is made.
TEST(OdsContent, RepeatBombsAreRefusedBeforeTheyExpand) {
    // The bombs are: 1e9 rows of one cell, 2e9 columns, twenty-digit counts past any 64-bit
    // integer, and a small 3 by 4 = 12 that is still over the bound of 10.
    const std::string value = "office:value-type=\"float\" office:value=\"1\"";
    const std::vector<std::string> bombs = {
        "<table:table-row table:number-rows-repeated=\"1000000000\">" + Cell(value) +
            "</table:table-row>",
        "<table:table-row>" + Cell("table:number-columns-repeated=\"2000000000\" " + value) +
            "</table:table-row>",
        "<table:table-row table:number-rows-repeated=\"99999999999999999999\">" +
            Cell("table:number-columns-repeated=\"99999999999999999999\" " + value) +
            "</table:table-row>",
        "<table:table-row table:number-rows-repeated=\"3\">" +
            Cell("table:number-columns-repeated=\"4\" " + value) + "</table:table-row>",
    };
    for (const std::string& bomb : bombs) {
        SCOPED_TRACE(bomb);
        WorkbookModel model;
        model.maxCells = 10;
        CellCollector cells(model);
        // No styles part is given here; TooManyCells must come out of ReadOdsContent itself.
        EXPECT_THROW(ReadOdsContent(Content(Table1(bomb)), "", cells), TooManyCells);
        cells.Store();
        // sheets.at(0) must exist and be empty. The throw comes before any repeated copy is
        // stored, so no partial cells are left.
        EXPECT_TRUE(model.sheets.at(0).cells.empty());
    }
}

// A table holding a value that cannot be read as stored is refused, and says why; the other
// tables read.
TEST(OdsContent, AnUnreadableValueRefusesItsTableOnly) {
    // The second table always reads as a single "1". It shows that a refusal stays inside its own
    // table.
    const std::string good =
        Table1("<table:table-row>" + Cell("office:value-type=\"float\" office:value=\"1\"") +
               "</table:table-row>");
    struct Case {
        std::string cell;
        std::string why;
    };
    const Case cases[] = {
        {Cell("office:value-type=\"float\" office:value=\"x1\""), "bad number at row 2, column 2"},
        {Cell("office:value-type=\"date\" office:date-value=\"15.01.2027\""),
         "bad date at row 2, column 2"},
        {Cell("office:value-type=\"time\" office:time-value=\"14:05\""),
         "bad time at row 2, column 2"},
        {Cell("office:value-type=\"money\" office:value=\"1\""),
         "unknown value type \"money\" at row 2, column 2"},
        {"<table:table-cell office:value-type=\"float\" office:value=\"1\">",
         "a row does not end at row 2, column 2"},
    };
    // The bad cell always sits at row 2, column 2 (after an empty row and an empty cell), and the
    // reason names that 1-based place. The last case leaves its cell unclosed, so its row never
    // ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<Table> read =
            Read(Table1("<table:table-row/><table:table-row><table:table-cell/>" + c.cell +
                        "</table:table-row>") +
                 good);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0], (Table{{"refused: " + c.why}}));
        EXPECT_EQ(read[1], (Table{{"1"}}));
    }
}

}  // namespace
}  // namespace pellora::workbook
