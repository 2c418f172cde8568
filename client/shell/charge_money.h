#pragma once
// The charging view (form 140): one page of the web server.

#include "client/shell/web_page_view.h"

namespace pellora {

/// The charging page of the logged-in user, loaded anew each time the view is shown.
class CChargeMoney : public WebPageView {
  public:
    /// Form id of the view.
    static constexpr int kFormId = 140;
    /// The view as a child of parent for the user of state.
    CChargeMoney(wxWindow* parent, const WebBrowserFactory& browsers, const SharedState& state)
        : WebPageView(parent, kFormId, WebPage::Charge, browsers, state) {}

    /// Fits the browser to the view and loads the page.
    void ShowAccountPage() { ShowPage(); }
};

}  // namespace pellora
