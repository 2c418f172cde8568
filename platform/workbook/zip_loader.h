#pragma once
// Collecting the cells of a zip-packaged workbook: xlsx or ods.

#include <string_view>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

class ReadProgress;

/// Reads a zip-packaged workbook (xlsx or ods) held in memory into model, telling progress
/// (when given) how far it has come.
OpenError LoadZipWorkbook(std::string_view bytes, WorkbookModel& model,
                          ReadProgress* progress = nullptr);

}  // namespace pellora::workbook
