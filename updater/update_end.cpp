/*
 * Maps each way a run can end to its trace name, and to whether the installed client is started
 * afterwards.
 */
#include "updater/update_end.h"

namespace pellora::updater {

const char* UpdateEndName(UpdateEnd end) {
    switch (end) {
        case UpdateEnd::None:
            return "none";
        case UpdateEnd::NoAnswer:
            return "no-answer";
        case UpdateEnd::Refused:
            return "refused";
        case UpdateEnd::Current:
            return "current";
        case UpdateEnd::DownloadFailed:
            return "download-failed";
        case UpdateEnd::ReplacementFailed:
            return "replacement-failed";
        case UpdateEnd::Updated:
            return "updated";
        case UpdateEnd::Closed:
            return "closed";
        case UpdateEnd::Locked:
            return "locked";
        case UpdateEnd::StartupFailed:
            return "startup-failed";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "unknown";
}

bool StartsClient(UpdateEnd end) {
    switch (end) {
        case UpdateEnd::NoAnswer:
        case UpdateEnd::Current:
        case UpdateEnd::DownloadFailed:
        case UpdateEnd::ReplacementFailed:
        case UpdateEnd::Updated:
        case UpdateEnd::Locked:
            return true;
        // None, Refused, Closed and StartupFailed fall here, so a refusal, a closed window or a
        // failed start-up never starts the client.
        default:
            return false;
    }
}

}  // namespace pellora::updater
