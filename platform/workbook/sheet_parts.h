#pragma once
// Where the worksheets of an xlsx package live: the part names of its sheets in workbook order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::workbook {

/// Reads the named part of the package into bytes; false when there is none.
using PartReader = std::function<bool(std::string_view name, std::string& bytes)>;

/// Unpacks the named part of the package and hands its bytes to use, releasing them after;
/// false when there is none.
using PartVisitor = std::function<bool(std::string_view name,
                                       const std::function<void(std::string_view bytes)>& use)>;

/// One sheet of the workbook part.
struct SheetPart {
    std::string name;  ///< the sheet's name (UTF-8)
    std::string part;  ///< its part ("xl/worksheets/sheet1.xml"), empty when not found
};

/// What the workbook part of a package names.
struct PackageParts {
    std::vector<SheetPart> sheets;  ///< in workbook order
    std::string sharedStrings;      ///< the shared-strings part, empty when there is none
    std::string styles;             ///< the styles part, empty when there is none
    bool date1904 = false;          ///< dates count from 1904-01-01
    bool found = false;             ///< the workbook part was read
};

/// The package's sheets in workbook order, their parts found through the package
/// relationships and the workbook's own, and the workbook's other parts.
PackageParts ReadPackageParts(const PartReader& read);

/// A relationship target resolved against the folder of the part it belongs to ("xl/").
std::string ResolvePartName(std::string_view folder, std::string_view target);

}  // namespace pellora::workbook
