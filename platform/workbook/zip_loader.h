#pragma once
// Collecting the cells of a zip-packaged workbook: xlsx or ods.

#include <string_view>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// Reads a zip-packaged workbook (xlsx or ods) held in memory into model.
OpenError LoadZipWorkbook(std::string_view bytes, WorkbookModel& model);

}  // namespace pellora::workbook
