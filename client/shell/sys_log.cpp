#include "client/shell/sys_log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/own_folder.h"
#include "platform/write_all.h"

namespace pellora {

namespace {

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

/// The day's file name under LOG.
std::string SysLogName(std::chrono::system_clock::time_point when) {
    const std::tm tm = LocalTime(when);
    char name[64];
    std::snprintf(name, sizeof name, "%d_%02d_%02d_SYS.log", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday);
    return name;
}

}  // namespace

std::string SysLogPath(const std::string& workDir, std::chrono::system_clock::time_point when) {
    std::string path = workDir;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + "LOG/" + SysLogName(when);
}

std::string SysLogLine(const std::string& text, std::chrono::system_clock::time_point when) {
    const std::tm tm = LocalTime(when);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d %02d:%02d:%02d ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return stamp + text + "\r\n";
}

void WriteSysLog(const std::string& workDir, const std::string& text, const std::string& flag,
                 std::chrono::system_clock::time_point when) {
    if (flag == "N") return;
    // LOG is used only as a real folder and the day's file only as a plain file: a link, a pipe
    // or a device in either place loses the line, and the open never waits (a pipe without a
    // reader is refused at once, one with a reader after the open).
    const OwnFolder folder(workDir, "LOG", false);
    const int fd = folder.OpenAppend(SysLogName(when));
    if (fd < 0) return;
    WriteAll(fd, SysLogLine(text, when));
    ::close(fd);
}

void WriteSysLog(const std::string& workDir, const std::string& text, const std::string& flag) {
    WriteSysLog(workDir, text, flag, std::chrono::system_clock::now());
}

}  // namespace pellora
