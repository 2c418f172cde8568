#pragma once
// The first .xlsx imports of a client just started, driven as a user makes them, against the
// headless import of the same workbook in the same run.

#include <string>

namespace pellora {
class CPellora2View;
class RecordingMessageBoxService;
}  // namespace pellora

namespace pellora::bench {

/// How the first imports went.
struct FirstImportOutcome {
    bool ran = false;         ///< every import filled the grid without a box
    bool targetsMet = false;  ///< and met its targets (judged from 1,000,000 rows on)
};

/// In view, logged in and idle, with boxes recording its boxes: repeats imports of the workbook
/// at path (rows rows of three columns) through 엑셀화일, the open-file dialog, the sheet list
/// and the chosen sheet until the grid is filled, each followed by the sheet chosen again in the
/// sheet list (the workbook opened a second time), each followed by one headless import of the
/// same workbook as the import_xlsx stage makes it. Prints the headless imports ("import_xlsx
/// seconds=<fastest> first_seconds=<first> ..."), the first import in the view as
/// "window_xlsx_first ..." and the fastest figures of all as "window_xlsx_fastest ...", each
/// against the headless figure of its kind; a missed target prints "<stage> FAILED" (why on
/// stderr).
FirstImportOutcome RunFirstXlsxImports(CPellora2View& view, RecordingMessageBoxService& boxes,
                                       const std::string& path, int rows, int repeats);

}  // namespace pellora::bench
