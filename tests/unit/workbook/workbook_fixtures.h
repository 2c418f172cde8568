#pragma once
// Fixture files for the workbook tests, written at test time into a temporary folder.

#include <string>
#include <string_view>
#include <vector>

namespace pellora::test {

/// A temporary folder removed with everything in it on destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Full path of a file in the folder.
    std::string File(std::string_view name) const;

  private:
    std::string path_;
};

/// Expected texts of the shared sample sheet, row by row (CP949), booleans as words.
std::vector<std::vector<std::string>> SampleSheetTexts();

/// Name (UTF-8) of sheet n (1 = first) of the sample workbook of 25 sheets.
std::string SampleSheetName(int n);

/// Writes the sample workbook as xlsx: sheet 1 holds the sample table at B3, sheet 2 is empty,
/// sheet 3 holds one cell, sheets 4 to 25 are empty.
void WriteSampleXlsx(const std::string& path);

/// Writes the same sample workbook as xls (through python3-xlwt).
void WriteSampleXls(const std::string& path);

/// Writes an xlsx of one sheet with rows x cols cells ("r<i>c<j>" texts, numbers in column 2).
void WriteGridXlsx(const std::string& path, int rows, int cols);

/// Writes bytes to a file.
void WriteBytes(const std::string& path, std::string_view bytes);

/// Reads a whole file.
std::string ReadBytes(const std::string& path);

/// Replaces text in one entry of a zip archive (rewritten through python3's zipfile).
void PatchZipEntry(const std::string& path, const std::string& entry, const std::string& from,
                   const std::string& to);

/// Runs a python3 script with arguments; the exit status.
int RunPython(const std::string& script, const std::vector<std::string>& args);

}  // namespace pellora::test
