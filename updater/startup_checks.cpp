/*
 * Builds the real start-up steps and runs any given set of them in order, stopping at the first
 * failure with a warning box that no window owns.
 */
#include "updater/startup_checks.h"

#include "platform/library_start.h"
#include "updater/update_files.h"

namespace pellora::updater {

StartupSteps DefaultStartupSteps() {
    StartupSteps steps;
    steps.startNetwork = [] { return StartNetworkLibrary(); };
    steps.startComponents = [] { return StartCryptoLibrary(); };
    return steps;
}

bool RunStartupChecks(const StartupSteps& steps, MessageBoxService& boxes) {
    auto fail = [&boxes](const char* text) {
        BoxRequest box;
        box.text = text;
        box.caption = kAppTitle;
        box.icon = BoxIcon::Warning;
        box.buttons = BoxButtons::Ok;
        box.owner = "free";
        boxes.Show(box);
        return false;
    };
    // An empty step is skipped; the network step runs first, so when it fails the crypto library
    // is never tried.
    if (steps.startNetwork && !steps.startNetwork()) return fail(kSocketsFailedText);
    if (steps.startComponents && !steps.startComponents()) return fail(kComponentsFailedText);
    return true;
}

}  // namespace pellora::updater
