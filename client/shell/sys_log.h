#pragma once
// The system log: one line per event of the login connection, in daily files under LOG/.

#include <chrono>
#include <string>

namespace pellora {

/// Appends one line "YYYY-MM-DD hh:mm:ss text" ending in CR LF to today's file
/// workDir/LOG/YYYY_MM_DD_SYS.log (local time), unless flag is "N". text is CP949 bytes. The
/// file is created when missing, the folder is not; a file that cannot be opened loses the line
/// silently, and so does a LOG that is a link or no folder and a day's file that is a link or
/// no plain file (a pipe there never stalls the call). An empty workDir means the current
/// directory.
void WriteSysLog(const std::string& workDir, const std::string& text, const std::string& flag);

/// WriteSysLog at the given time instead of now.
void WriteSysLog(const std::string& workDir, const std::string& text, const std::string& flag,
                 std::chrono::system_clock::time_point when);

/// The path of the log file of the day of when (local time) under workDir.
std::string SysLogPath(const std::string& workDir, std::chrono::system_clock::time_point when);

/// One log line for the given time and text, CR LF included.
std::string SysLogLine(const std::string& text, std::chrono::system_clock::time_point when);

}  // namespace pellora
