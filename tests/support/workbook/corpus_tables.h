#pragma once
// The texts of a workbook as the corpus tests compare them: sheets of rows of cell texts.

#include <string>
#include <vector>

namespace pellora::test::workbook {

/// Rows of cell texts (CP949, as the readers give them).
using Table = std::vector<std::vector<std::string>>;

/// One sheet: its name and used range.
struct Sheet {
    std::string name;
    Table rows;
};

/// An expected-texts file: "= NAME" starts a sheet, every other line (but empty ones and
/// "#" comments) is a row of tab-separated UTF-8 texts, in which "\n", "\r", "\t" and "\\"
/// stand for LF, CR, tab and a backslash when escaped is set. The texts come as CP949.
std::vector<Sheet> ReadExpectedSheets(const std::string& path, bool escaped);

/// What a workbook file reads as (booleans as words), every sheet's used range; a sheet that
/// does not read has " (not read)" after its name; no sheet when the file does not open.
std::vector<Sheet> ReadWorkbookSheets(const std::string& path);

/// Expects read to be expected, sheet for sheet (names too) and row for row.
void ExpectSheets(const std::vector<Sheet>& read, const std::vector<Sheet>& expected);

/// A test name of a file name ("a.xlsx" as "a_xlsx").
std::string TestName(std::string file);

}  // namespace pellora::test::workbook
