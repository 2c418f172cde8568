#pragma once
// Putting a verified download in place of the installed client.

#include <string>

namespace pellora::updater {

/// Outcome of a replacement.
struct ReplaceResult {
    bool ok = false;
    std::string error;  ///< what failed, for the trace
};

/// Puts the open, checked download file in place of clientName in the folder installDir: makes
/// it executable (the mode of the installed client, else 0755), syncs it, renames stagedName of
/// the folder stageDir over clientName in one step and syncs the folder. The rename happens only
/// while stagedName still names the open file itself, so no other file can be put in its
/// place. On failure the installed client is untouched and the download is left to the caller.
ReplaceResult ReplaceClient(int file, int stageDir, const char* stagedName, int installDir,
                            const char* clientName);

}  // namespace pellora::updater
