#pragma once
// Laying out an install folder from the build, as a user's `cmake --install` does, leaving the
// build folder as it was.

#include <string>

#include "updater_run.h"

namespace pellora::test {

/// Installs the build in buildDir into prefix as `cmake --install buildDir --prefix prefix`
/// does, with the install's record of the files it laid out (install_manifest.txt) written into
/// scratch (an existing folder of the caller's) instead of into the build folder. Not finished,
/// with a failure added, when the build's install script is not of the form this knows.
UpdaterExit InstallBuild(const std::string& buildDir, const std::string& prefix,
                         const std::string& scratch);

}  // namespace pellora::test
