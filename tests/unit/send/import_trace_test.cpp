// The import trace: a workbook or text file that cannot be imported writes why, without any
// of its contents.
#include <gtest/gtest.h>

#include "client/recipients/text_import.h"
#include "tests/support/send/import_fixtures.h"
#include "tests/support/trace_capture.h"

namespace pellora {
namespace {

// A text file named .xlsx cannot be opened as a workbook. The user gets one message box and the
// trace gives the file name and the reason, but never the phone number found in the contents.
TEST(ImportTrace, AFileThatIsNoWorkbookWritesWhy) {
    test::TempFolder dir;
    test::FakeView view;
    test::TraceCapture capture("import");
    test::ImportFirstSheet(view, dir.Write("list.xlsx", "hong,01012345678\r\n"));
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"엑셀화일을 열수 없습니다."});
    EXPECT_TRUE(capture.HasLine({"pellora import: workbook list.xlsx not opened: not a workbook"}))
        << capture.Text();
    EXPECT_EQ(capture.Text().find("01012345678"), std::string::npos);
}

TEST(ImportTrace, TextFilesThatCannotBeReadWriteWhy) {
    test::TempFolder dir;
    test::FakeView view;
    test::TraceCapture capture("import");
    std::string fileName;
    view.form.m_comboDelimiter.selection = 1;  // ","
    TextImport missing(view.target);
    missing.ChooseDelimiter();
    // A file that does not exist is traced by name only.
    missing.ImportFiles({dir.File("gone.txt")}, fileName);
    EXPECT_TRUE(capture.HasLine({"pellora import: text file gone.txt not opened"}))
        << capture.Text();

    TextImport oneField(view.target);
    oneField.ChooseDelimiter();
    // Lines holding a single field are refused. Not even the first digits of their numbers may
    // reach the trace.
    oneField.ImportFiles({dir.Write("one.txt", "01012345678\r\n01087654321\r\n")}, fileName);
    EXPECT_TRUE(capture.HasLine({"pellora import: text import: the first line has fewer than two"}))
        << capture.Text();
    EXPECT_EQ(capture.Text().find("0101234"), std::string::npos);
}

}  // namespace
}  // namespace pellora
