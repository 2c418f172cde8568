#pragma once
// Names of the files, pages and locks the updater works with.

#include <cstdint>

namespace pellora::updater {

/// The client executable, relative to the current directory (the installation folder).
inline constexpr const char* kClientFile = "pellora";
/// The client program started from the updater's own folder.
inline constexpr const char* kClientProgram = "pellora";
/// The argument that tells the client it was started by the updater.
inline constexpr const char* kClientArgument = "/u";
/// The download, put in place of the client after its check. It is made inside kStageFolder;
/// one of this name directly in the installation folder is what an older run left.
inline constexpr const char* kTempFile = "pellora.tmp";
/// The private folder (mode 0700) the updater makes in the installation folder for the download.
inline constexpr const char* kStageFolder = "pellora.update";
/// The installed-version record.
inline constexpr const char* kIniFile = "update.ini";
/// Section and keys of the installed-version record.
inline constexpr const char* kIniSection = "PROGRAM";
inline constexpr const char* kIniVersionKey = "VERSION";
inline constexpr const char* kIniUpdateKey = "UPDATE";
/// Installed version assumed when the record has none.
inline constexpr const char* kDefaultVersion = "1.0.0";

/// The gateway page that announces the current client version.
inline constexpr const char* kGatewayPage = "/DezedorOzozAduzizuzerod.asp";
/// The client download.
inline constexpr const char* kDownloadTarget = "/nologo/pellora.exe";
/// The detached signature of the client download.
inline constexpr const char* kSignatureTarget = "/nologo/pellora.exe.sig";

/// Largest client download taken; a longer one is cut there and counts as failed.
inline constexpr std::uint64_t kDownloadLimit = 256ull * 1024 * 1024;
/// Largest signature file read (a real one is 64 bytes).
inline constexpr std::uint64_t kSignatureLimit = 4096;

/// Start of the name of the lock that keeps a second updater of one folder from running.
inline constexpr const char* kLockName = "pelloraupdater";
/// Application title (caption of the start-up boxes).
inline constexpr const char* kAppTitle = "PelloraUpdater";

}  // namespace pellora::updater
