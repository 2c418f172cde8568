#pragma once
// The cells of an ods package that the spreadsheet library does not deliver: booleans and the
// text results of formulas.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pellora::workbook {

/// Called for each such cell: the sheet's position (0 = first table), 0-based row and column,
/// and either the boolean value (text null) or the formula's text result in UTF-8.
using OdsBoolSink = std::function<void(std::size_t sheet, std::int32_t row, std::int32_t col,
                                       bool value, const std::string* text)>;

/// Reads the boolean cells and formula text results of an ods package in bytes (already checked by
/// ZipLooksSound), with repeated rows and columns counted; cells past the sheet's last row or
/// column are not reported. False when content.xml is missing or malformed.
bool ReadOdsBooleans(std::string_view bytes, const OdsBoolSink& sink);

}  // namespace pellora::workbook
