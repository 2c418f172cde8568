#pragma once
// Fixture workbooks written at test time: libxlsxwriter for xlsx, python3 scripts for the rest.
// Not part of pellora_testsupport: the test programs that write workbooks compile it themselves
// (with libxlsxwriter and PELLORA_SYSTEM_PYTHON).

#include <xlsxwriter.h>

#include <string>
#include <vector>

namespace pellora::test {

/// Throws std::runtime_error with libxlsxwriter's text when rc is not LXW_NO_ERROR.
void CheckXlsx(lxw_error rc);

/// Writes an xlsx of one sheet of rows x cols cells: "r<i>c<j>" texts, numbers in column 2.
void WriteGridXlsx(const std::string& path, int rows, int cols);

/// Runs a python3 script with arguments; its exit status (-1 when it could not be run).
int RunPython(const std::string& script, const std::vector<std::string>& args);

}  // namespace pellora::test
