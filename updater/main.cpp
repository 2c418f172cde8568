// The updater program: checks for a newer client, installs it and starts the client.
#include "updater/wx/updater_app.h"

wxIMPLEMENT_APP(pellora::updater::CPelloraUpdaterApp);
