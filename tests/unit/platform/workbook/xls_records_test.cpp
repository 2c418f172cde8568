// The .xls reader, record by record: every cell form a writer stores (formula results of each
// kind, booleans and errors, packed numbers, shared and own texts, dates by each cell's own
// format) and the damaged forms it refuses with the reason in the import trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp949.h"
#include "platform/workbook/workbook_model.h"
#include "platform/workbook/workbook_reader.h"
#include "platform/workbook/xls_loader.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"
#include "tests/support/workbook/hand_xls.h"

namespace pellora::workbook {
namespace {

namespace xls = test::xls;
using Rows = std::vector<std::vector<std::string>>;

// Packed numbers: a 30-bit integer, and one hundredth of one.
std::uint32_t RkInt(int v) { return static_cast<std::uint32_t>(v) << 2 | 2; }
std::uint32_t RkCents(int v) { return static_cast<std::uint32_t>(v) << 2 | 3; }

// Cell formats after the default one (0): 1 a built-in date, 2 a date and time of its own
// code, 3 a number code of its own, 4 a Korean date code, 5 the built-in date and time, 6 the
// boolean format some writers store boolean results as numbers of.
std::string Formats() {
    return xls::Format(164, "yyyy\\-mm\\-dd hh:mm") + xls::Format(165, "#,##0.00") +
           xls::Format(166, "[$-412]yyyy\"년\" m\"월\" d\"일\"") +
           xls::Format(167, "\"TRUE\";\"TRUE\";\"FALSE\"") + xls::Xf(14) + xls::Xf(164) +
           xls::Xf(165) + xls::Xf(166) + xls::Xf(22) + xls::Xf(167);
}

Rows TableTexts(const CellTable& t) {
    Rows rows;
    for (long r = 1; r <= t.Rows(); ++r) {
        rows.emplace_back();
        for (long c = 1; c <= t.Cols(); ++c) rows.back().push_back(cp949::ToUtf8(t.At(r, c)));
    }
    return rows;
}

// The first sheet of the workbook bytes, read as the import reads it (in the reader child).
Rows FirstSheet(const std::string& bytes, BoolStyle bools = BoolStyle::Words) {
    test::TempFolder dir;
    const std::string path = dir.Write("book.xls", bytes);
    OpenError error = OpenError::None;
    auto reader = OpenWorkbook(path, &error);
    EXPECT_NE(reader, nullptr) << static_cast<int>(error);
    if (reader == nullptr) return {};
    CellTable table;
    EXPECT_TRUE(reader->UsedRange(1, bools, table));
    return TableTexts(table);
}

TEST(XlsRecords, EveryCellFormReadsAsItsWriterStoredIt) {
    const double stamp = 46446.586805555555;  // 2027-02-28 14:05
    const std::string sheet =
        // Texts, shared and the cell's own, numbers plain and packed.
        xls::LabelSst(0, 0, 0, 0) + xls::Number(0, 1, 0, 1012345678) +
        xls::Rk(0, 2, 0, RkInt(-42)) + xls::Rk(0, 3, 0, RkCents(325)) +
        xls::Rk(0, 4, 0, 0x3FE00000u) +
        // Dates decided by each cell's own format: the same serial reads as a number in a
        // number format beside them.
        xls::Number(1, 0, 1, 46402) + xls::Number(1, 1, 2, stamp) + xls::Number(1, 2, 3, 46402) +
        xls::Rk(1, 3, 4, RkInt(46402)) + xls::Number(1, 4, 5, stamp) +
        // Formula results of every kind.
        xls::FormulaNumber(2, 0, 0, 25000) + xls::FormulaTyped(2, 1, 0, 0) +
        xls::StringResult("합계") + xls::FormulaTyped(2, 2, 0, 1, 1) +
        xls::FormulaTyped(2, 3, 0, 1, 0) + xls::FormulaTyped(2, 4, 0, 2, 0x07) +
        // An empty text result, a date result, booleans and errors stored as values.
        xls::FormulaTyped(3, 0, 0, 3) + xls::FormulaNumber(3, 1, 1, 46402) +
        xls::BoolErr(3, 2, 0, 1, false) + xls::BoolErr(3, 3, 0, 0, false) +
        xls::BoolErr(3, 4, 0, 0x2A, true) +
        // A row of packed numbers with a format each, and texts of both widths.
        xls::MulRk(4, 0, {{0, RkInt(7)}, {1, RkInt(46402)}, {3, RkInt(46402)}}) +
        xls::Label(4, 3, 0, "ab,c") + xls::Label(4, 4, 0, "이영희") +
        // Booleans as numbers of the boolean format.
        xls::FormulaNumber(5, 0, 6, 1) + xls::FormulaNumber(5, 1, 6, 0) + xls::Number(5, 2, 6, 1) +
        // A character beyond the 16-bit plane, which CP949 does not hold, is one character.
        xls::Label(5, 3, 0, "a😀b");
    const std::string globals = Formats() + xls::Record(0x00FC, xls::SstBody({"홍길동"}));
    const std::string bytes = xls::CompoundFile(xls::WorkbookStream(globals, {{"수신자", sheet}}));
    const Rows expected = {
        {"홍길동", "1012345678", "-42", "3.25", "0.5"},
        {"2027-01-15", "2027-02-28 14:05:00", "46402", "2027-01-15", "2027-02-28 14:05:00"},
        {"25000", "합계", "True", "False", ""},
        {"", "2027-01-15", "True", "False", ""},
        {"7", "2027-01-15", "46402", "ab,c", "이영희"},
        {"True", "False", "True", "a?b", ""},
    };
    EXPECT_EQ(FirstSheet(bytes), expected);
    Rows numeric = expected;
    numeric[2][2] = numeric[3][2] = "-1";
    numeric[2][3] = numeric[3][3] = numeric[5][1] = "0";
    numeric[5][0] = numeric[5][2] = "-1";
    EXPECT_EQ(FirstSheet(bytes, BoolStyle::Numeric), numeric) << "the address book's booleans";

    // In the 1904 date system the same serial is four years and a day later.
    const std::string bytes1904 = xls::CompoundFile(xls::WorkbookStream(
        xls::Record(0x0022, xls::U16(1)) + Formats(), {{"s", xls::Number(0, 0, 1, 46402)}}));
    EXPECT_EQ(FirstSheet(bytes1904), (Rows{{"2031-01-16"}}));
}

TEST(XlsRecords, SharedTextsContinueAcrossRecordsInEitherWidth) {
    // The shared strings' record ends inside the second text; its characters go on in a
    // CONTINUE record that starts with their new width, and a third text follows there.
    const std::string body = xls::SstBody({"가나", "abcdef", "끝"});
    const std::size_t cut = 8 + xls::Text("가나").size() + 3 + 2;  // after "ab"
    const std::string sst = xls::Record(0x00FC, body.substr(0, cut));
    std::string rest = body.substr(cut);  // "cdef" narrow, then the third text
    std::string widened = std::string(1, '\1');
    for (const char c : rest.substr(0, 4)) widened += std::string(1, c) + '\0';
    const std::string continued = xls::Record(0x003C, widened + rest.substr(4));
    const std::string sheet =
        xls::LabelSst(0, 0, 0, 0) + xls::LabelSst(0, 1, 0, 1) + xls::LabelSst(0, 2, 0, 2);
    const std::string bytes =
        xls::CompoundFile(xls::WorkbookStream(sst + continued, {{"s", sheet}}));
    EXPECT_EQ(FirstSheet(bytes), (Rows{{"가나", "abcdef", "끝"}}));
}

TEST(XlsRecords, ASmallWorkbookStreamIsReadFromTheSmallStreamContainer) {
    const std::string stream = xls::WorkbookStream(
        xls::Record(0x00FC, xls::SstBody({"작은"})),
        {{"s", xls::Number(0, 0, 0, 5) + xls::LabelSst(0, 1, 0, 0) + xls::Label(1, 1, 0, "끝")}});
    ASSERT_LT(stream.size(), 4096u);
    EXPECT_EQ(FirstSheet(xls::SmallStreamCompoundFile(stream)), (Rows{{"5", "작은"}, {"", "끝"}}));
}

TEST(XlsRecords, AWorkbookOf1995ReadsItsTextsInItsCodePage) {
    // The 1995 format: a "Book" stream, texts as bytes of the workbook's code page (949 here,
    // CP949 as it is), lengths of one byte in sheet entries and number formats.
    auto bytes = [](std::string_view cp949) {
        return xls::U16(static_cast<std::uint16_t>(cp949.size())) + std::string(cp949);
    };
    const std::string name = cp949::FromUtf8("명단");
    const std::string eof = xls::Record(0x000A, "");
    const std::string bof =
        xls::Record(0x0809, xls::U16(0x0500) + xls::U16(0x0005) + xls::U16(0) + xls::U16(0));
    const std::string globals =
        xls::Record(0x0042, xls::U16(949)) +
        xls::Record(0x041E, xls::U16(164) + std::string(1, 10) + "yyyy-mm-dd") +
        xls::Record(0x00E0, xls::U16(0) + xls::U16(0) + std::string(12, '\0')) +
        xls::Record(0x00E0, xls::U16(0) + xls::U16(164) + std::string(12, '\0'));
    const std::string entryHead =
        xls::U16(0x0085) + xls::U16(static_cast<std::uint16_t>(6 + 1 + name.size()));
    const std::size_t sheetAt =
        bof.size() + globals.size() + entryHead.size() + 6 + 1 + name.size() + eof.size();
    const std::string entry = entryHead + xls::U32(static_cast<std::uint32_t>(sheetAt)) +
                              std::string(2, '\0') +
                              std::string(1, static_cast<char>(name.size())) + name;
    const std::string sheet =
        xls::Record(0x0809, xls::U16(0x0500) + xls::U16(0x0010) + xls::U16(0) + xls::U16(0)) +
        xls::Record(0x0204,
                    xls::U16(0) + xls::U16(0) + xls::U16(0) + bytes(cp949::FromUtf8("홍길동"))) +
        xls::Number(0, 1, 1, 46402) + xls::FormulaTyped(0, 2, 0, 0) +
        xls::Record(0x0207, bytes(cp949::FromUtf8("합계"))) + eof;
    const std::string book = xls::CompoundFile(bof + globals + entry + eof + sheet, "Book");
    test::TempFolder dir;
    auto reader = OpenWorkbook(dir.Write("old.xls", book));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->SheetName(1), name);
    CellTable table;
    ASSERT_TRUE(reader->UsedRange(1, BoolStyle::Words, table));
    EXPECT_EQ(TableTexts(table), (Rows{{"홍길동", "2027-01-15", "합계"}}));
}

// Collects what the reader hands over, in the reading process.
class Collect final : public XlsSink {
  public:
    bool Formats(const std::vector<bool>&, const std::vector<bool>&, bool) override { return true; }
    bool Sheet(std::string_view) override { return ++sheets, true; }
    bool Cell(const RawCell&, std::string_view) override { return ++cells, true; }
    int sheets = 0;
    long cells = 0;
};

// A stream of about 16 MB needs more allocation sectors than the header lists, and more than one
// sector of the chained list: the rest are found through that list, and a cell at the stream's
// end reads.
TEST(XlsRecords, AStreamPastTheHeadersAllocationListReads) {
    std::string records;
    const std::string text(8000, 'x');
    for (int row = 0; row < 2000; ++row) records += xls::Label(row, 0, 0, text);
    records += xls::Label(2000, 1, 0, "last");
    const std::string file = xls::CompoundFile(xls::WorkbookStream("", {{"s", records}}));
    ASSERT_GT(file.size(),
              (109u + 127) * 128 * 512);  // past the header's list and one list sector
    ASSERT_NE(file.substr(0x48, 4), std::string(4, '\0'))
        << "the allocation list goes on in sectors of its own";
    Collect sink;
    std::string why;
    ASSERT_EQ(ReadXlsBytes(file, kMaxCells, sink, &why), OpenError::None) << why;
    EXPECT_EQ(sink.cells, 2001);
    std::string broken = file;
    // The list's first sector points past the file.
    broken.replace(0x44, 4, xls::U32(0x7FFFFFFF));
    Collect ignored;
    EXPECT_EQ(ReadXlsBytes(broken, kMaxCells, ignored, &why), OpenError::Corrupt);
    EXPECT_NE(why.find("allocation list chained outside the file"), std::string::npos) << why;
}

TEST(XlsRecords, DamagedWorkbooksAreRefusedWithTheirReason) {
    auto book = [](const std::string& sheet, const std::string& globals = "") {
        return xls::CompoundFile(xls::WorkbookStream(
            xls::Record(0x00FC, xls::SstBody({"a"})) + globals, {{"s", sheet}}));
    };
    const std::string good = xls::Number(0, 0, 0, 1);
    std::string loopedChain = book(good);
    // The stream's first sector points at itself.
    loopedChain.replace(512 + 4 * 2, 4, xls::U32(2));
    std::string fatPastTheFile = book(good);
    fatPastTheFile.replace(0x2C, 4, xls::U32(100000));
    std::string directoryLoop = book(good);
    // An entry of another name whose left sibling is itself.
    directoryLoop.replace(512 * 2 + 128, 2, xls::U16('X'));
    directoryLoop.replace(512 * 2 + 128 + 0x44, 4, xls::U32(1));
    std::string noStream = book(good);
    noStream.replace(512 * 2 + 128, 2, xls::U16('X'));
    const std::string pastTheStream = xls::CompoundFile(
        xls::WorkbookStream("", {{"s", good + xls::U16(0x0203) + xls::U16(0xFFFF)}}, false));
    std::string sheetPastTheStream = book(good);
    const std::size_t entry = sheetPastTheStream.find(std::string("\x85\x00", 2));
    sheetPastTheStream.replace(entry + 4, 4, xls::U32(0x7FFFFFFF));

    struct Case {
        const char* name;
        std::string bytes;
        OpenError error;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a shared text past the table", book(xls::LabelSst(0, 0, 0, 1)), OpenError::Corrupt,
         "shared string 1 of 1"},
        {"a text result without its record", book(xls::FormulaTyped(0, 0, 0, 0) + good),
         OpenError::Corrupt, "text result is missing"},
        {"a text result at the sheet's end",
         xls::CompoundFile(xls::WorkbookStream("", {{"s", xls::FormulaTyped(0, 0, 0, 0)}}, false)),
         OpenError::Corrupt, "text result is missing"},
        {"a number cut short", book(xls::Record(0x0203, std::string(10, '\0'))), OpenError::Corrupt,
         "number cell cut short"},
        {"a row of numbers of a wrong length", book(xls::Record(0x00BD, std::string(9, '\0'))),
         OpenError::Corrupt, "wrong length"},
        {"a formula of an unknown result", book(xls::FormulaTyped(0, 0, 0, 9)), OpenError::Corrupt,
         "unknown kind"},
        {"a cell past the last column", book(xls::Number(0, 300, 0, 1)), OpenError::Corrupt,
         "past the last column"},
        {"dimensions past the format's rows",
         book(xls::Record(0x0200, xls::U32(0) + xls::U32(0x7F0002) + xls::U16(0) + xls::U16(2) +
                                      xls::U16(0)) +
              good),
         OpenError::Corrupt, "dimensions past"},
        {"a sheet without its end",
         xls::CompoundFile(xls::WorkbookStream("", {{"s", good}}, false)), OpenError::Corrupt,
         "ends before its end-of-file"},
        {"a record past the stream", pastTheStream, OpenError::Corrupt, "past the end"},
        {"a sheet past the stream", sheetPastTheStream, OpenError::Corrupt,
         "starts past the stream"},
        {"a cell past a table that holds fewer texts than it counts",
         xls::CompoundFile(
             xls::WorkbookStream(xls::Record(0x00FC, xls::U32(3) + xls::U32(3) + xls::Text("a")),
                                 {{"s", xls::LabelSst(0, 0, 0, 1)}})),
         OpenError::Corrupt, "shared string 1 of 1"},
        {"a shared text cut short inside the table",
         xls::CompoundFile(xls::WorkbookStream(
             xls::Record(0x00FC, xls::U32(3) + xls::U32(3) + xls::Text("a") + xls::U16(5)),
             {{"s", good}})),
         OpenError::Corrupt, "shared string 1 of 3 cut short"},
        {"a password", book(good, xls::Record(0x002F, std::string(6, '\0'))), OpenError::Encrypted,
         "password"},
        {"a looping chain", loopedChain, OpenError::Corrupt, "loops"},
        {"allocation past the file", fatPastTheFile, OpenError::Corrupt, "more allocation"},
        {"a looping directory", directoryLoop, OpenError::Corrupt, "directory loops"},
        {"no workbook stream", noStream, OpenError::NotWorkbook, "no workbook stream"},
        {"a header only", book(good).substr(0, 512), OpenError::Corrupt, "more allocation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collect sink;
        std::string why;
        EXPECT_EQ(ReadXlsBytes(c.bytes, kMaxCells, sink, &why), c.error);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    Collect sink;
    std::string why;
    ASSERT_EQ(ReadXlsBytes(book(good), kMaxCells, sink, &why), OpenError::None) << why;
    EXPECT_EQ(sink.cells, 1);
    EXPECT_EQ(ReadXlsBytes(book(good + xls::Number(0, 1, 0, 2)), 1, sink, &why),
              OpenError::TooManyCells);
}

TEST(XlsRecords, TheImportTraceSaysWhyASheetIsRefused) {
    test::TempFolder dir;
    const std::string path = dir.Write(
        "bad.xls", xls::CompoundFile(xls::WorkbookStream(
                       "", {{"s", xls::FormulaTyped(0, 0, 0, 0) + xls::Number(0, 1, 0, 1)}})));
    test::TraceCapture trace("import");
    OpenError error = OpenError::None;
    EXPECT_EQ(OpenWorkbook(path, &error), nullptr);
    EXPECT_EQ(error, OpenError::Corrupt);
    EXPECT_TRUE(trace.HasLine({"workbook refused", "sheet 1", "text result is missing"}))
        << trace.Text();
}

}  // namespace
}  // namespace pellora::workbook
