#pragma once
// Fixtures of the import tests: a temporary folder, files and workbooks written at test time,
// and an import target standing in for the main view.

#include <string>
#include <string_view>
#include <vector>

#include "client/send/grid_model.h"
#include "client/send/import_target.h"
#include "client/send/main_view_form.h"
#include "platform/recording_message_box_service.h"

namespace pellora::test {

/// A temporary folder removed with everything in it on destruction.
class ImportDir {
  public:
    ImportDir();
    ~ImportDir();
    ImportDir(const ImportDir&) = delete;
    ImportDir& operator=(const ImportDir&) = delete;

    /// Full path of a file in the folder.
    std::string File(std::string_view name) const;
    /// Writes bytes to a file of the folder; its full path.
    std::string Write(std::string_view name, std::string_view bytes) const;

  private:
    std::string path_;
};

/// Reads a whole file.
std::string ReadAll(const std::string& path);

/// Writes an xlsx whose sheets hold the given rows (UTF-8 texts; a text of digits only is
/// written as a number, "TRUE"/"FALSE" as booleans), with the given sheet names.
void WriteXlsx(const std::string& path, const std::vector<std::string>& sheetNames,
               const std::vector<std::vector<std::vector<std::string>>>& sheets);

/// Writes an xlsx of one sheet of rows x cols cells: "r<i>c<j>" texts, numbers in column 2.
void WriteGridXlsx(const std::string& path, int rows, int cols);

/// Runs a python3 script with arguments; its exit status.
int RunPython(const std::string& script, const std::vector<std::string>& args);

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

/// UTF-8 to CP949 (shorthand).
std::string Cp(std::string_view utf8);

}  // namespace pellora::test
