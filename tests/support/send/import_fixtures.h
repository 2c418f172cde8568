#pragma once
// Fixtures of the import tests: workbooks written at test time and an import target standing in
// for the main view. Temporary folders and the shared workbook writers come with it.

#include <string>
#include <string_view>
#include <vector>

#include "client/form/main_view_form.h"
#include "client/recipients/grid_model.h"
#include "client/recipients/import_target.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workbook/workbook_writer.h"

namespace pellora::test {

/// Writes an xlsx whose sheets hold the given rows (UTF-8 texts; a text of digits only is
/// written as a number, "TRUE"/"FALSE" as booleans), with the given sheet names.
void WriteXlsx(const std::string& path, const std::vector<std::string>& sheetNames,
               const std::vector<std::vector<std::vector<std::string>>>& sheets);

/// rows lines "name<i>,010<10000000 + i>" followed by tail, each ended by CR LF: a large text
/// file of recipients.
std::string RecipientLines(int rows, std::string_view tail = "");

/// The main view as the imports see it: a grid, the form, recorded boxes, and counters of the
/// view's steps. ResetGrid makes the view's empty grid.
class FakeView {
  public:
    FakeView();
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    GridModel grid;
    MainViewForm form;
    RecordingMessageBoxService boxes;
    ImportTarget target;
    int resets = 0;
    int shows = 0;
    int progressValue = 0;
    int progressRange = 0;

    /// The texts (UTF-8) of the boxes shown so far.
    std::vector<std::string> BoxTexts() const;
    /// A cell's text as UTF-8.
    std::string Cell(int row, int column) const;
    /// Puts a marker text into the grid, to see whether an import changed it.
    void Mark();
    /// True when the marker is still there.
    bool Marked() const;
};

/// Runs the workbook import of path into view, choosing the first sheet.
void ImportFirstSheet(FakeView& view, const std::string& path);

/// UTF-8 to CP949 (shorthand).
std::string Cp(std::string_view utf8);

}  // namespace pellora::test
