#pragma once
// Fixture files for the workbook tests, written at test time into a temporary folder (the shared
// temporary folder and workbook writers come with it).

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/workbook/workbook_writer.h"

namespace pellora::test {

/// Expected texts of the shared sample sheet, row by row (CP949), booleans as words.
std::vector<std::vector<std::string>> SampleSheetTexts();

/// Name (UTF-8) of sheet n (1 = first) of the sample workbook of 25 sheets.
std::string SampleSheetName(int n);

/// Writes the sample workbook as xlsx: sheet 1 holds the sample table at B3, sheet 2 is empty,
/// sheet 3 holds one cell, sheets 4 to 25 are empty.
void WriteSampleXlsx(const std::string& path);

/// Writes the same sample workbook as xls (through python3-xlwt).
void WriteSampleXls(const std::string& path);

/// Replaces text in one entry of a zip archive (rewritten through python3's zipfile).
void PatchZipEntry(const std::string& path, const std::string& entry, const std::string& from,
                   const std::string& to);

}  // namespace pellora::test
