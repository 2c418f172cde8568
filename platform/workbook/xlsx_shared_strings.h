#pragma once
// The shared-string table of an xlsx package.

#include <string>
#include <string_view>
#include <vector>

namespace pellora::workbook {

class ReadProgress;

/// Appends the texts of a shared-strings part, in order and in UTF-8 (the runs of a rich text
/// joined, phonetic hints left out, `_xHHHH_` escapes decoded), to texts. Empty text when read whole, else why not:
/// malformed XML, or more than maxCount texts. The bytes read are told to progress (when given)
/// as the read goes on.
std::string ReadSharedStrings(std::string_view xml, std::size_t maxCount,
                              std::vector<std::string>& texts, ReadProgress* progress = nullptr);

}  // namespace pellora::workbook
