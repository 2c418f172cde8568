#pragma once
// The send-results view (form 134): one page of the web server.

#include "client/shell/web_page_view.h"

namespace pellora {

/// The send-results page of the logged-in user, loaded anew each time the view is shown.
class CViewResult : public WebPageView {
  public:
    /// Form id of the view.
    static constexpr int kFormId = 134;
    /// The view as a child of parent for the user of state.
    CViewResult(wxWindow* parent, const WebBrowserFactory& browsers, const SharedState& state)
        : WebPageView(parent, kFormId, WebPage::Results, browsers, state) {}

    /// Fits the browser to the view and loads the page.
    void ShowResults() { ShowPage(); }
};

}  // namespace pellora
