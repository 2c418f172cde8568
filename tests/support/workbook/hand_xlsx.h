#pragma once
// Workbooks built by hand, part by part, for the forms that no writer here makes (rich-text runs,
// cells without references, a missing or wrong dimension, inline strings of other exporters).
// Compiled with workbook_writer.cpp (it needs PELLORA_SYSTEM_PYTHON).

#include <string>
#include <utility>
#include <vector>

namespace pellora::test {

/// One entry of an archive: its name and its bytes.
using ZipEntry = std::pair<std::string, std::string>;

/// Writes a zip archive of the entries in order, deflated (through python3's zipfile).
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

/// The parts of a one-sheet xlsx around the given sheet XML (the `<sheetData>` body and what
/// surrounds it, without the `<worksheet>` element); sharedStrings and styles are the bodies
/// of those parts, left out when empty.
std::vector<ZipEntry> HandXlsxParts(const std::string& sheetBody,
                                    const std::string& sharedStrings = "",
                                    const std::string& styles = "");

/// Writes HandXlsxParts as an archive.
void WriteHandXlsx(const std::string& path, const std::string& sheetBody,
                   const std::string& sharedStrings = "", const std::string& styles = "");

}  // namespace pellora::test
