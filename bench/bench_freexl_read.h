#pragma once
// The floor of the xls import: libfreexl's bare read, in this process or in a fresh one.

#include <string>

namespace pellora::bench {

/// libfreexl's read of every cell of the first sheet of the .xls; the cells read, or -1.
long FreexlReadAll(const std::string& path);

/// The program that does FreexlReadAll in a process of its own (beside this one).
inline constexpr const char* kFreshReadProgram = "pellora-bench-xls-read";

/// FreexlReadAll of path in a fresh process of kFreshReadProgram, started as the import starts
/// its reader child (its allocator tunables included); true when it read expectedCells cells.
bool FreshFreexlRead(const std::string& path, long expectedCells);

}  // namespace pellora::bench
