/*
 * Starts the client program from the updater's own folder with the updater argument, then traces
 * whether it started.
 */
#include "platform/process.h"
#include "platform/ui_trace.h"
#include "updater/update_files.h"
#include "updater/updater_services.h"

namespace pellora::updater {

void StartInstalledClient() {
    const bool started = process::StartFromOwnFolder(kClientProgram, {kClientArgument});
    ui_trace::Event("start-client", started ? "started" : "failed");
}

}  // namespace pellora::updater
