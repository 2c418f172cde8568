#pragma once
// Putting a verified download in place of the installed client.

#include <string>

namespace pellora::updater {

/// Outcome of a replacement.
struct ReplaceResult {
    bool ok = false;
    std::string error;  ///< what failed, for the trace
};

/// Makes tempPath executable (the mode of the file at clientPath, else 0755), syncs it, renames
/// it over clientPath in one step and syncs the folder. On failure clientPath is untouched and
/// tempPath is left for the caller to remove.
ReplaceResult ReplaceClient(const std::string& tempPath, const std::string& clientPath);

}  // namespace pellora::updater
