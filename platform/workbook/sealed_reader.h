#pragma once
// The reader child's program, carried in this executable, written once into an in-memory file
// that is sealed against every change, so that a child started from it runs exactly the bytes
// this client was built with and links only the C library.

#include <string>

namespace pellora::workbook {

/// The path a reader child is started from ("/proc/<this process>/fd/<n>", a sealed, read-only
/// in-memory file holding the carried reader), made on the first call; empty when the system
/// does not run programs from memory (the caller then starts its own executable).
std::string SealedReaderPath();

}  // namespace pellora::workbook
