#pragma once
// The reservations view (form 138): one page of the web server.

#include "client/shell/web_page_view.h"

namespace pellora {

/// The reservations page of the logged-in user, loaded anew each time the view is shown.
class CViewReserved : public WebPageView {
  public:
    /// Form id of the view.
    static constexpr int kFormId = 138;
    /// The view as a child of parent for the user of state.
    CViewReserved(wxWindow* parent, const WebBrowserFactory& browsers, const SharedState& state)
        : WebPageView(parent, kFormId, WebPage::Reserved, browsers, state) {}

    /// Fits the browser to the view and loads the page.
    void ShowReservations() { ShowPage(); }
};

}  // namespace pellora
