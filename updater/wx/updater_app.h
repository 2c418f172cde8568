#pragma once
// CPelloraUpdaterApp: the updater's application object.

#include <wx/app.h>

#include <memory>

#include "platform/curl_http_client.h"
#include "platform/instance_guard.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"
#include "updater/update_sequence.h"
#include "updater/update_transport.h"
#include "updater/update_verifier.h"
#include "updater/updater_services.h"

namespace pellora::updater {

/// Starts the updater: the libraries, the one-updater lock, then the window and its run.
class CPelloraUpdaterApp : public wxApp {
  public:
    bool OnInit() override;
    int OnExit() override;

  protected:
    /// The message boxes of the run: the toolkit's own.
    virtual std::unique_ptr<MessageBoxService> MakeBoxes();
    /// The moments of the run a test acts at: none in the program.
    virtual UpdateHooks MakeHooks();

  private:
    std::unique_ptr<MessageBoxService> m_boxes;
    std::unique_ptr<InstanceGuard> m_guard;
    CurlHttpClient m_http;
    std::unique_ptr<UpdateTransport> m_transport;
    std::unique_ptr<UpdateVerifier> m_verifier;
    SystemClock m_clock;
    std::unique_ptr<UpdaterServices> m_services;
};

}  // namespace pellora::updater
