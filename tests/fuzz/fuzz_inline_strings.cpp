// Worksheet XML as any writer (or attacker) may leave it: the reader of inline-string cells.
#include <cstdlib>

#include "platform/workbook/inline_strings.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(inline_strings) {
    (void)pellora::workbook::ReadInlineStrings(
        data, [](std::int32_t row, std::int32_t col, const std::string&) {
            // A reported cell lies inside a sheet.
            if (row < 0 || col < 0 || row >= 1048576 || col >= 16384) std::abort();
        });
}
