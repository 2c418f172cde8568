// Worksheet XML as any writer (or attacker) may leave it: the reader of a sheet's cells.
#include <cstdlib>

#include "platform/workbook/xlsx_sheet.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(xlsx_sheet) {
    (void)pellora::workbook::ReadXlsxSheet(data, [](const pellora::workbook::XlsxCell& cell) {
        // A reported cell lies inside a sheet.
        if (cell.row < 0 || cell.col < 0 || cell.row >= 1048576 || cell.col >= 16384) {
            std::abort();
        }
        return true;
    });
}
