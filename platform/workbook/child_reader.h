#pragma once
// Parsing a workbook in a reader child process and taking its cells back.

#include <string>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// What a reader child may use.
struct ChildLimits {
    unsigned long long memoryBytes = 1ull << 30;  ///< address space beyond the program's own
    unsigned cpuSeconds = 20;                     ///< processor time
    int wallSeconds = 40;                         ///< time until it is ended
};

/// Runs task ("xls", or a task a test program added) on path in a child process started from
/// this process's own executable (with kReaderChildArgument), and fills model (its maxCells
/// is the limit) from the frames it writes back. A child that crashes, exceeds a limit, runs
/// past the wall time (it is then ended by its id), writes a malformed stream or ends without
/// success gives Corrupt with model emptied; the child is always waited for. A process that
/// is itself a reader child starts none.
OpenError ReadInChild(const std::string& task, const std::string& path, WorkbookModel& model,
                      const ChildLimits& limits = {});

}  // namespace pellora::workbook
