#include "updater/wx/updater_app.h"

#include "platform/settings.h"
#include "platform/ui_trace.h"
#include "platform/wx/toolkit_display.h"
#include "platform/wx/wx_message_box_service.h"
#include "updater/http_update_transport.h"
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
    boxes_ = MakeBoxes();
    if (!RunStartupChecks(DefaultStartupSteps(), *boxes_)) {
        ui_trace::Event("updater-end", UpdateEndName(UpdateEnd::StartupFailed));
        return false;
    }
    // One updater at a time: a second one leaves the update to the first.
    guard_ = std::make_unique<InstanceGuard>(kLockName);
    if (!guard_->Acquired()) {
        ui_trace::Event("updater-end", UpdateEndName(UpdateEnd::Locked));
        StartInstalledClient();
        CallAfter([this] { ExitMainLoop(); });
        return true;
    }
    transport_ =
        std::make_unique<HttpUpdateTransport>(settings::UpdateHost(), settings::UpdatePort());
    verifier_ = std::make_unique<UpdateVerifier>(BuiltInPublicKey());
    services_ = std::make_unique<UpdaterServices>(
        UpdaterServices{*transport_, *boxes_, *verifier_, clock_, [] { StartInstalledClient(); }});
    auto* frame = new CMainFrame(*services_);
    SetTopWindow(frame);
    frame->ShowAndStart();
    return true;
}

std::unique_ptr<MessageBoxService> CPelloraUpdaterApp::MakeBoxes() {
    return std::make_unique<WxMessageBoxService>();
}

int CPelloraUpdaterApp::OnExit() {
    services_.reset();
    transport_.reset();
    return wxApp::OnExit();
}

}  // namespace pellora::updater
