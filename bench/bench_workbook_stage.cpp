/*
 * Times the import of a workbook's first sheet through ExcelImport into a fresh GridModel, with a
 * sheet chooser that takes the first sheet without showing a dialog. ImportTrial runs one import
 * and checks the grid and the recorded boxes. TimeWorkbookImport runs a single trial.
 * MeasureWorkbookStage hands the same trial to MeasureStage with the floors. FloorTrial wraps a
 * FloorRead so that only the read itself is timed.
 */
#include "bench_workbook_stage.h"

#include <array>
#include <cstdio>

#include "client/form/main_view_form.h"
#include "client/recipients/excel_import.h"
#include "client/recipients/grid_model.h"
#include "client/recipients/import_target.h"
#include "tests/support/recording_message_box_service.h"

namespace pellora::bench {

namespace {

// Each recorded box's text becomes " [text]", so a failure line lists them all; it is empty when
// no box was raised.
std::string BoxList(const RecordingMessageBoxService& boxes) {
    std::string out;
    for (const BoxRequest& box : boxes.Boxes()) out += " [" + box.text + "]";
    return out;
}

// One workbook import (the sheet chooser picks the first sheet) into grid.
void ImportWorkbook(const std::string& path, GridModel& grid, MessageBoxService& boxes,
                    StageClock& clock) {
    MainViewForm form;
    ImportTarget target(grid, form, boxes);
    std::array<std::string, 20> names;
    int count = 0, sheet = 0;
    std::string workbookPath, fileName;
    ExcelImport import(target, WorkbookMembers{names, count, sheet, workbookPath, fileName});
    // Stands in for the sheet list: it sets sheet to 1 and the form's sheet name to the first name
    // the import wrote into names, then returns true.
    const SheetChooser first = [&] {
        sheet = 1;
        form.m_strSheetName = names[0];
        return true;
    };
    // The clock brackets only the import call, so building the form, the target and the name
    // buffers is not counted.
    clock.Start();
    import.ImportWorkbook(path, first);
    clock.Stop();
}

// The stage's trial: one import; false when it did not fill the grid.
bool ImportTrial(const std::string& name, const std::string& path, int rows, StageClock& clock) {
    RecordingMessageBoxService boxes;
    GridModel grid;
    ImportWorkbook(path, grid, boxes, clock);
    // For rows = 1,000,000 the grid must hold 1,000,001 rows; any recorded box also fails the
    // trial, even with a full grid.
    if (grid.RowCount() != rows + 1 || !boxes.Boxes().empty()) {
        std::fprintf(stderr, "%s: %d grid rows for %d%s\n", name.c_str(), grid.RowCount(), rows,
                     BoxList(boxes).c_str());
        return false;
    }
    return true;
}

}  // namespace

Trial FloorTrial(const std::string& name, const std::string& path, long cells, FloorRead read) {
    // Captures by value, so the returned Trial holds its own name and path after the caller's
    // strings are gone.
    return [name, path, cells, read](StageClock& clock) {
        clock.Start();
        const long got = read(path);
        clock.Stop();
        if (got != cells) {
            std::fprintf(stderr, "%s floor: %ld cells for %ld\n", name.c_str(), got, cells);
            return false;
        }
        return true;
    };
}

std::optional<double> TimeWorkbookImport(const std::string& name, const std::string& path,
                                         int rows) {
    StageClock clock;
    if (!ImportTrial(name, path, rows, clock)) return std::nullopt;
    return clock.Seconds();
}

std::optional<StageFigures> MeasureWorkbookStage(const std::string& name, const std::string& path,
                                                 int rows, int repeats, const Trial& floor,
                                                 const Trial& secondFloor) {
    // Captures by reference, which holds only because MeasureStage uses the trial before this call
    // returns.
    const Trial stage = [&](StageClock& clock) { return ImportTrial(name, path, rows, clock); };
    return MeasureStage(repeats, stage, floor, secondFloor);
}

}  // namespace pellora::bench
