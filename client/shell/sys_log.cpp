#include "client/shell/sys_log.h"

#include <cstdio>
#include <ctime>

namespace pellora {

namespace {

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

std::string SysLogPath(const std::string& workDir, std::chrono::system_clock::time_point when) {
    const std::tm tm = LocalTime(when);
    char name[64];
    std::snprintf(name, sizeof name, "%d_%02d_%02d_SYS.log", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday);
    std::string path = workDir;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + "LOG/" + name;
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
    std::FILE* file = std::fopen(SysLogPath(workDir, when).c_str(), "ab");
    if (file == nullptr) return;
    const std::string line = SysLogLine(text, when);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void WriteSysLog(const std::string& workDir, const std::string& text, const std::string& flag) {
    WriteSysLog(workDir, text, flag, std::chrono::system_clock::now());
}

}  // namespace pellora
