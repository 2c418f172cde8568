#pragma once
// The workbook import stages: the view's import of a workbook's first sheet into a grid, against
// floors that read the same file by the plainest means.

#include <optional>
#include <string>

#include "bench_stage.h"

namespace pellora::bench {

/// A floor read of a workbook: the cells it read, or -1 on failure.
using FloorRead = long (*)(const std::string& path);

/// A floor trial of read over the workbook at path, which must give cells cells (the stage's
/// name says whose floor it is when it does not).
Trial FloorTrial(const std::string& name, const std::string& path, long cells, FloorRead read);

/// One run of the workbook stage below (no floor): its seconds, or nullopt when it failed (it
/// says why on stderr).
std::optional<double> TimeWorkbookImport(const std::string& name, const std::string& path,
                                         int rows);

/// The import of the workbook at path (rows rows of three columns, the first sheet chosen)
/// through the main view's Excel import, against floor (and secondFloor when given), repeats
/// times each; nullopt when a run failed (it says why on stderr).
std::optional<StageFigures> MeasureWorkbookStage(const std::string& name, const std::string& path,
                                                 int rows, int repeats, const Trial& floor,
                                                 const Trial& secondFloor = {});

}  // namespace pellora::bench
