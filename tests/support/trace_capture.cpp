/*
 * Redirects the diagnostic trace into a file in its own TempFolder by setting PELLORA_TRACE and
 * PELLORA_TRACE_FILE, and restores both variables on destruction. Text, Lines and HasLine re-read
 * the file on each call, so they see whatever has been written so far.
 */
#include "tests/support/trace_capture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pellora::test {
namespace {

std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    // nullopt separates an unset variable from an empty one, so the destructor can restore either
    // state exactly.
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
    // A variable that was unset before is removed, not set to an empty value.
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

}  // namespace

// m_path is built from m_folder, which works because m_folder is declared, and so initialised,
// before it.
TraceCapture::TraceCapture(const std::string& masks)
    : m_folder("pellora-trace"),
      m_path(m_folder.File("trace.log")),
      m_oldMask(Get("PELLORA_TRACE")),
      m_oldFile(Get("PELLORA_TRACE_FILE")) {
    ::setenv("PELLORA_TRACE", masks.c_str(), 1);
    ::setenv("PELLORA_TRACE_FILE", m_path.c_str(), 1);
}

TraceCapture::~TraceCapture() {
    Put("PELLORA_TRACE", m_oldMask);
    Put("PELLORA_TRACE_FILE", m_oldFile);
}

std::string TraceCapture::Text() const {
    // Before anything has been traced, the file may not exist, and the result is empty.
    if (!std::filesystem::exists(m_path)) return {};
    return ReadAll(m_path);
}

std::vector<std::string> TraceCapture::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Text());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool TraceCapture::HasLine(const std::vector<std::string>& parts) const {
    for (const std::string& line : Lines()) {
        bool all = true;
        // With an empty parts list, any line matches. With no lines at all, the result is false.
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace pellora::test
