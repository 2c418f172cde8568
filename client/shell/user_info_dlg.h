#pragma once
// The member-information window: the service's page for the logged-in user's details.

#include "client/shell/web_page_dialog.h"

namespace pellora {

/// Modeless member-information window owned by the main frame (its m_pUserInfoDlg).
class CUserInfoDlg : public WebPageDialog {
  public:
    /// Creates the window owned by owner and loads the page; Show() it afterwards.
    explicit CUserInfoDlg(CMainFrame* owner);
    /// Loads the member-information page.
    void ShowUserInfo() { LoadPage(); }

  protected:
    void NotifyOwner() override;
};

}  // namespace pellora
