#pragma once
// Where the worksheets of an xlsx package live: the part names of its sheets in workbook order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::workbook {

/// Reads the named part of the package into bytes; false when there is none.
using PartReader = std::function<bool(std::string_view name, std::string& bytes)>;

/// One sheet of the workbook part.
struct SheetPart {
    std::string name;  ///< the sheet's name (UTF-8)
    std::string part;  ///< its part ("xl/worksheets/sheet1.xml"), empty when not found
};

/// The package's sheets in workbook order, their parts found through the package
/// relationships and the workbook's own. Empty when the workbook part cannot be read.
std::vector<SheetPart> SheetParts(const PartReader& read);

/// A relationship target resolved against the folder of the part it belongs to ("xl/").
std::string ResolvePartName(std::string_view folder, std::string_view target);

}  // namespace pellora::workbook
