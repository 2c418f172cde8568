#pragma once
// The notice window: the service's notice page, the same for every user.

#include "client/shell/web_page_dialog.h"

namespace pellora {

/// Modeless notice window owned by the main frame (its m_pNoticeDlg).
class CNoticeDlg : public WebPageDialog {
  public:
    /// Creates the window owned by owner and loads the page; Show() it afterwards.
    explicit CNoticeDlg(CMainFrame* owner);
    /// Loads the notice page.
    void ShowNotice() { LoadPage(); }

  protected:
    void NotifyOwner() override;
};

}  // namespace pellora
