#pragma once
// What the client does at start, decided before any window exists.

#include <string>

namespace pellora {

/// The three ways a start can go before the main window.
enum class StartupAction {
    AlreadyRunning,  ///< another instance holds the lock: tell the user, exit 0
    HandOff,         ///< "/u" missing: start the updater, exit 0
    Run,             ///< open the main window
};

/// The command line after the program name: the arguments joined by single blanks.
std::string JoinCommandLine(int argc, const char* const* argv);

/// Whether the command line carries "/u" (a plain, case-sensitive substring test).
bool HasUpdaterFlag(const std::string& commandLine);

/// The start-up decision: the instance check first, then the "/u" test.
StartupAction DecideStartup(bool otherInstanceRuns, const std::string& commandLine);

/// Name of the updater executable, started from the client's own folder.
inline constexpr const char* kUpdaterProgram = "pelloraupdater";
/// Name of the single-instance lock.
inline constexpr const char* kInstanceLockName = "Pellora2";
/// Text shown when another instance runs.
inline constexpr const char* kAlreadyRunningText = "프로그램이 이미 실행중입니다.";

}  // namespace pellora
