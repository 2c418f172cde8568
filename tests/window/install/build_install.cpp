/*
 * Copies the build's install script into scratch with its one manifest write pointed there instead
 * of at the build folder, then runs that copy through cmake -P under prefix, so installing leaves
 * the build folder as it was.
 */
#include "tests/window/install/build_install.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pellora::test {

UpdaterExit InstallBuild(const std::string& buildDir, const std::string& prefix,
                         const std::string& scratch) {
    std::ifstream in(buildDir + "/cmake_install.cmake", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    // The one line of the script that writes into the build folder itself.
    const std::string manifest = "file(WRITE \"" + buildDir + "/${CMAKE_INSTALL_MANIFEST}\"";
    const std::size_t at = script.find(manifest);
    // Searching again from just past the first match tells one write from several; none or several
    // adds a failure and returns a default exit without running anything.
    if (at == std::string::npos || script.find(manifest, at + 1) != std::string::npos) {
        ADD_FAILURE() << "the install script of " << buildDir
                      << " does not write its manifest as expected";
        return {};
    }
    script.replace(at, manifest.size(), "file(WRITE \"" + scratch + "/${CMAKE_INSTALL_MANIFEST}\"");
    const std::string copy = scratch + "/cmake_install.cmake";
    std::ofstream(copy, std::ios::binary) << script;
    return RunCommand({PELLORA_CMAKE_COMMAND, "-DCMAKE_INSTALL_PREFIX=" + prefix, "-P", copy},
                      scratch, {}, std::chrono::seconds(120));
}

}  // namespace pellora::test
