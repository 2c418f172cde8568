#pragma once
// What the updater's window is built with.

#include <functional>

#include "platform/message_box.h"
#include "platform/ui_seams.h"
#include "updater/update_sequence.h"
#include "updater/update_transport.h"
#include "updater/update_verifier.h"

namespace pellora::updater {

/// The collaborators of one run; they outlive the window.
struct UpdaterServices {
    UpdateTransport& transport;
    MessageBoxService& boxes;
    const UpdateVerifier& verifier;
    const Clock& clock;
    /// Starts the installed client with "/u".
    std::function<void()> startClient;
    /// The moments of the run a test acts at (none in the program).
    UpdateHooks hooks;
};

/// Starts the client from the updater's own folder with "/u", tracing the attempt.
void StartInstalledClient();

}  // namespace pellora::updater
