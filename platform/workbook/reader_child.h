#pragma once
// The child process in which the client parses a workbook format it does not trust a library
// with: a small program of its own (kReaderProgramName, installed beside the client), started
// with an internal argument. Its main() hands its arguments to RunReaderChild; in a child it
// parses, writes the cells to its standard output in frames and ends.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pellora::workbook {

/// The file name of the reader program.
inline constexpr const char* kReaderProgramName = "pellora-xls-reader";

/// The internal first argument that makes a program a reader child.
inline constexpr const char* kReaderChildArgument = "--pellora-reader-child";

/// The environment variable a reader child runs with; a process that has it starts no child.
inline constexpr const char* kReaderChildEnvironment = "PELLORA_READER_CHILD";

/// Work a child may be asked for besides the built-in "xls": the file's path and the output
/// descriptor; the child's exit status. Test programs add tasks of their own.
using ReaderChildTask = std::function<int(const std::string& path, int out)>;

/// When argv asks for a reader child (argv[1] is kReaderChildArgument, then the task, the
/// path, the cell limit, the memory budget in bytes and the processor milliseconds), applies
/// the limits, runs the task and gives the exit status; otherwise nothing, and nothing
/// happened.
std::optional<int> RunReaderChild(int argc, char** argv,
                                  const std::map<std::string, ReaderChildTask>& extraTasks = {});

}  // namespace pellora::workbook
