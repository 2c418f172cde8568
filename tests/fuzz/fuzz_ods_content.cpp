// The tables of an ods package as any writer (or attacker) may leave them: every repeat counted
// against the cell bound before it is expanded.
#include <cstdlib>

#include "platform/workbook/ods_content.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(ods_content) {
    pellora::workbook::WorkbookModel model;
    model.maxCells = 100'000;
    pellora::workbook::CellCollector cells(model);
    try {
        (void)pellora::workbook::ReadOdsContent(data, {}, cells);
    } catch (const pellora::workbook::TooManyCells&) {
        return;
    }
    cells.Store();
    std::size_t count = 0;
    for (const auto& sheet : model.sheets) count += sheet.cells.size();
    // No more cells than the bound, however the repeats multiply.
    if (count > 100'000) std::abort();
}
