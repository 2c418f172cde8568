#pragma once
// The client's application object.

#include <wx/app.h>

#include "client/shell/main_frame.h"

namespace pellora {

/// Starts the toolkit side of the client: sockets, the main frame shown logged out.
class CPellora2App : public wxApp {
  public:
    /// An application whose main frame uses services.
    explicit CPellora2App(MainFrameServices services) : m_services(std::move(services)) {}

    /// Starts sockets (failure: string 104 and the application ends) and shows the main frame.
    bool OnInit() override;
    /// Stops the window trace.
    int OnExit() override;

  private:
    MainFrameServices m_services;
};

}  // namespace pellora
