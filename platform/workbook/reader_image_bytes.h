#pragma once
// The reader child's program as this executable carries it.

#include <string_view>

namespace pellora::workbook {

/// The whole executable image of the reader child, built with this program.
std::string_view ReaderImageBytes();

}  // namespace pellora::workbook
