#pragma once
// Collecting the cells of an xls (BIFF) workbook through libfreexl.

#include <string>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// Reads the xls workbook at path into model.
OpenError LoadXlsWorkbook(const std::string& path, WorkbookModel& model);

}  // namespace pellora::workbook
