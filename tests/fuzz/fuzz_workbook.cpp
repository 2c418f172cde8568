// A workbook file as it may arrive by mail: the archive check, then the spreadsheet library and
// the inline-string pass, through the import's own entry point.
#include <string>

#include "client/recipients/excel_automation.h"
#include "platform/workbook/cell_table.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(workbook) {
    // Only archives: .xls files are parsed in a child process, never in the client.
    if (data.substr(0, 2) != "PK") return;
    const std::string path = pellora::fuzz::WriteScratchFile("book.xlsx", data);
    pellora::CExcelAutomation excel;
    if (excel.Open(path, false) != 0) return;
    int sheets = 0;
    excel.GetSheetCount(sheets);
    for (int n = 1; n <= sheets && n <= 4; ++n) {
        long rows = 0;
        long cols = 0;
        pellora::workbook::CellTable table;
        (void)excel.GetUsedRange(n, rows, cols, table);
    }
    excel.Quit();
}
