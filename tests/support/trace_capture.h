#pragma once
// Switches the diagnostic trace on into a temporary file for one test.

#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace pellora::test {

/// Sets PELLORA_TRACE to masks and PELLORA_TRACE_FILE to a fresh file while it lives; the
/// variables are put back as they were afterwards.
class TraceCapture {
  public:
    explicit TraceCapture(const std::string& masks = "all");
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    /// Everything written so far.
    std::string Text() const;
    /// The lines written so far.
    std::vector<std::string> Lines() const;
    /// Whether a line holds every one of parts.
    bool HasLine(const std::vector<std::string>& parts) const;

  private:
    TempFolder m_folder;
    std::string m_path;
    std::optional<std::string> m_oldMask, m_oldFile;
};

}  // namespace pellora::test
