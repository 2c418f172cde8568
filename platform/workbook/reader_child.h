#pragma once
// The child process in which the client parses a workbook format it does not trust its own
// address space with: the client's own executable started anew with an internal argument, so
// that the reader is always the running client's. Its main() hands its arguments to
// RunReaderChild before anything else; in a child it parses, writes the cells to its standard
// output in frames and ends.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pellora::workbook {

/// The internal first argument that makes a program a reader child.
inline constexpr const char* kReaderChildArgument = "--pellora-reader-child";

/// The environment variable a reader child runs with; a process that has it starts no child.
inline constexpr const char* kReaderChildEnvironment = "PELLORA_READER_CHILD";

/// The value of kReaderChildEnvironment in a child started before its request is known: it
/// faults in the heap a read needs while it waits, so that the read does not pay for it.
inline constexpr const char* kReaderChildInAdvance = "in-advance";

/// Work a child may be asked for besides the built-in "xls": the file's path and the output
/// descriptor; the child's exit status. Test programs add tasks of their own (one called "xls"
/// stands in for the built-in one).
using ReaderChildTask = std::function<int(const std::string& path, int out)>;

/// The longest request a reader child takes.
inline constexpr std::size_t kMaxReaderRequest = 64 * 1024;

/// When argv asks for a reader child (argv[1] is kReaderChildArgument and nothing follows),
/// reads the request from the standard input up to its end (the task, the path, the cell
/// limit, the memory budget in bytes and the processor milliseconds, each ended by a NUL
/// byte), applies the limits, runs the task and gives the exit status; otherwise nothing, and
/// nothing happened.
std::optional<int> RunReaderChild(int argc, char** argv,
                                  const std::map<std::string, ReaderChildTask>& extraTasks = {});

}  // namespace pellora::workbook
