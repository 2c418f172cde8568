// The updater program: checks for a newer client, installs it and starts the client.
#include <wx/app.h>

#include <cstdio>

#include "platform/process.h"
#include "platform/toolkit_backend.h"
#include "updater/wx/updater_app.h"

wxIMPLEMENT_APP_NO_MAIN(pellora::updater::CPelloraUpdaterApp);

int main(int argc, char** argv) {
    // The installation folder is the executable's, whatever folder the updater was started from.
    if (!pellora::process::EnterOwnFolder()) std::perror("pelloraupdater: own folder");
    pellora::ChooseX11Backend();
    return wxEntry(argc, argv);
}
