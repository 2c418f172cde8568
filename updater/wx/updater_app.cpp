#include "updater/wx/updater_app.h"

#include "platform/settings.h"
#include "platform/ui_trace.h"
#include "platform/wx/toolkit_display.h"
#include "platform/wx/wx_message_box_service.h"
#include "updater/http_update_transport.h"
#include "updater/install_lock.h"
#include "updater/public_key.h"
#include "updater/startup_checks.h"
#include "updater/update_end.h"
#include "updater/update_files.h"
#include "updater/wx/main_frame.h"

namespace pellora::updater {

bool CPelloraUpdaterApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    SetAppName(kAppTitle);
    TraceToolkitDisplay();
    m_boxes = MakeBoxes();
    if (!RunStartupChecks(DefaultStartupSteps(), *m_boxes)) {
        ui_trace::Event("updater-end", UpdateEndName(UpdateEnd::StartupFailed));
        return false;
    }
    // One updater at a time per installation folder: a second one of the folder waits for the
    // first to end, so no client runs from a file the first replaces, leaves the update to it
    // and then starts the folder's client.
    const std::string lockName = InstallLockName(".");
    m_guard = std::make_unique<InstanceGuard>(lockName);
    if (!m_guard->Acquired()) {
        ui_trace::Event("updater-wait", lockName);
        m_guard->WaitAndAcquire();
        ui_trace::Event("updater-end", UpdateEndName(UpdateEnd::Locked));
        if (StartsClient(UpdateEnd::Locked)) StartInstalledClient();
        CallAfter([this] { ExitMainLoop(); });
        return true;
    }
    m_transport = std::make_unique<HttpUpdateTransport>(m_http, settings::UpdateHost(),
                                                        settings::UpdatePort());
    m_verifier = std::make_unique<UpdateVerifier>(BuiltInPublicKey());
    m_services = std::make_unique<UpdaterServices>(UpdaterServices{
        *m_transport, *m_boxes, *m_verifier, m_clock, [] { StartInstalledClient(); }, MakeHooks()});
    auto* frame = new CMainFrame(*m_services);
    SetTopWindow(frame);
    frame->ShowAndStart();
    return true;
}

std::unique_ptr<MessageBoxService> CPelloraUpdaterApp::MakeBoxes() {
    return std::make_unique<WxMessageBoxService>();
}

UpdateHooks CPelloraUpdaterApp::MakeHooks() { return {}; }

int CPelloraUpdaterApp::OnExit() {
    m_services.reset();
    m_transport.reset();
    return wxApp::OnExit();
}

}  // namespace pellora::updater
