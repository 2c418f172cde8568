/*
 * Decides at start whether to exit as a duplicate, hand off to the updater, or run.
 */
#include "client/shell/startup_decision.h"

namespace pellora {

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

bool HasUpdaterFlag(const std::string& commandLine) {
    // Any "/u" substring counts, including one inside "/user".
    return commandLine.find("/u") != std::string::npos;
}

StartupAction DecideStartup(bool otherInstanceRuns, const std::string& commandLine) {
    // The instance check wins even when "/u" is present.
    if (otherInstanceRuns) return StartupAction::AlreadyRunning;
    if (!HasUpdaterFlag(commandLine)) return StartupAction::HandOff;
    return StartupAction::Run;
}

}  // namespace pellora
