// The automation object as the imports use it: open, sheets, used range, quit.

#include "client/recipients/excel_automation.h"

#include <gtest/gtest.h>

#include "platform/cp949.h"
#include "tests/support/workbook/workbook_fixtures.h"

namespace pellora {
namespace {

TEST(CExcelAutomation, ImportSequenceOnAWorkbook) {
    test::TempFolder dir;
    test::WriteSampleXlsx(dir.File("list.xlsx"));
    CExcelAutomation excel;
    // The constructor alone leaves m_hr at S_OK.
    EXPECT_EQ(excel.m_hr, S_OK);
    // Open returns an HRESULT; any value at or above 0 is success.
    ASSERT_GE(excel.Open(dir.File("list.xlsx"), false), 0);

    int count = -1;
    excel.GetSheetCount(count);
    EXPECT_EQ(count, 25);
    std::string name;
    // Sheets are numbered from 1, and names come back in CP949, so the UTF-8 literal is converted
    // before comparing.
    EXPECT_EQ(excel.GetSheetName(1, name), S_OK);
    EXPECT_EQ(name, cp949::FromUtf8("수신자"));
    EXPECT_EQ(excel.GetSheetName(20, name), S_OK);
    EXPECT_EQ(name, cp949::FromUtf8("시트20"));
    // The index one past the 25 sheets gives DISP_E_BADINDEX and clears the name.
    EXPECT_EQ(excel.GetSheetName(26, name), DISP_E_BADINDEX);
    EXPECT_EQ(name, "");

    long rows = -1, cols = -1;
    workbook::CellTable table;
    EXPECT_EQ(excel.GetUsedRange(1, rows, cols, table), S_OK);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(cols, 3);
    // A phone number stored as a number comes back as digits without its leading zero.
    EXPECT_EQ(table.At(1, 1), "1012345678") << "a phone stored as a number loses its 0";
    EXPECT_EQ(table.At(2, 1), "True");
    // The Numeric bool style turns the TRUE cell into "-1" where the default gives "True".
    EXPECT_EQ(excel.GetUsedRange(1, rows, cols, table, workbook::BoolStyle::Numeric), S_OK);
    EXPECT_EQ(table.At(2, 1), "-1");
    // An empty sheet has a 0 by 0 used range and still returns S_OK.
    EXPECT_EQ(excel.GetUsedRange(2, rows, cols, table), S_OK);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(cols, 0);
    // A sheet index past the end fails with a negative HRESULT and resets rows to 0.
    EXPECT_LT(excel.GetUsedRange(30, rows, cols, table), 0);
    EXPECT_EQ(rows, 0);

    EXPECT_EQ(excel.Quit(), S_OK);
    // Quit closes the workbook, so a second Quit and later calls have nothing to act on.
    EXPECT_EQ(excel.Quit(), E_FAIL) << "nothing open any more";
    EXPECT_EQ(excel.GetSheetCount(count), E_FAIL);
    EXPECT_EQ(count, 0);
}

TEST(CExcelAutomation, FailedOpenLeavesNothingOpen) {
    test::TempFolder dir;
    test::WriteAll(dir.File("names.xlsx"), "hong,01012345678\n");
    CExcelAutomation excel;
    // Text renamed to .xlsx is not a workbook. The outputs below are preset to non-zero values and
    // a 2 by 2 table to show each failing call clears them.
    EXPECT_EQ(excel.Open(dir.File("names.xlsx"), false), E_FAIL);
    EXPECT_LT(excel.m_hr, 0);
    EXPECT_EQ(excel.LastOpenError(), workbook::OpenError::NotWorkbook);
    int count = 7;
    EXPECT_EQ(excel.GetSheetCount(count), E_FAIL);
    EXPECT_EQ(count, 0);
    std::string name = "x";
    EXPECT_EQ(excel.GetSheetName(1, name), E_FAIL);
    long rows = 3, cols = 3;
    workbook::CellTable table(2, 2);
    EXPECT_EQ(excel.GetUsedRange(1, rows, cols, table), E_FAIL);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(cols, 0);
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(excel.Quit(), E_FAIL);
}

}  // namespace
}  // namespace pellora
