#pragma once
// Parsing a workbook in a reader child process and taking its cells back.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// The allocator tunables a reader child runs with, unless the environment gives its own: its
/// heap grows in huge pages where the system offers them, and in steps of 64 MiB, since a fresh
/// process pays a page fault for every page it touches first and the xls library allocates per
/// cell.
inline constexpr const char* kChildTunables =
    "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864";

/// What a reader child may use.
struct ChildLimits {
    unsigned long long memoryBytes = 1ull << 30;  ///< address space beyond the program's own
    unsigned cpuMilliseconds = 20'000;            ///< processor time
    unsigned wallMilliseconds = 40'000;           ///< time until it is ended
};

/// The limits of a child that reads a file of the given size: its processor time grows with
/// the file (0.3 s for a small one, a second per 4 MiB on top), so that a small
/// crafted file that makes the parser spin is given up on within a second, and the wall time
/// leaves room for a busy machine.
ChildLimits LimitsForFile(std::uintmax_t fileBytes);

/// The program reader children are started from: the small reader this executable carries,
/// in a sealed in-memory file (it links only the C library and is the running version's own);
/// where the system runs no program from memory, the running executable, which is its own
/// reader child (the link the system keeps to the file this process was started from, which
/// stays the running version's even after the file was replaced).
std::string ReaderProgramPath();

/// Starts a reader child from program in advance, unless one waits already: the next
/// ReadInChild of that program takes it, so that the import does not wait for the program to
/// start. It waits for its request at no cost and ends with this process.
void PrepareReaderChild(const std::string& program);

/// Ends the child started in advance, if any, and waits for it.
void EndReaderStandby();

/// The id of the child started in advance and still waiting, or -1.
pid_t ReaderStandbyPid();

/// Runs task ("xls", or a task a test program added) on path in a child process started from
/// program (a program whose main hands its arguments to RunReaderChild), and fills model (its
/// maxCells is the limit) from the frames it writes back. A program that is missing or cannot
/// start, a child that crashes, exceeds a limit, runs past the wall time (it is then ended by
/// its id), writes a malformed stream or ends without success gives Corrupt with model
/// emptied; the child is always waited for, and the import trace says why. A process that is
/// itself a reader child starts none. A child PrepareReaderChild started from program is used
/// when it still waits.
OpenError ReadInChild(const std::string& program, const std::string& task, const std::string& path,
                      WorkbookModel& model, const ChildLimits& limits = {});

}  // namespace pellora::workbook
