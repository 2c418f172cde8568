#pragma once
// A view of the main frame that shows one page of the web server and nothing else.

#include <wx/panel.h>

#include <memory>
#include <string>

#include "client/shell/web_browser.h"
#include "client/shell/web_page_address.h"

namespace pellora {

struct SharedState;

/// The common body of the three web views: a browser control filling the view.
class WebPageView : public wxPanel {
  public:
    /// The view of formId as a child of parent, showing page for the user of state.
    WebPageView(wxWindow* parent, int formId, WebPage page, const WebBrowserFactory& browsers,
                const SharedState& state);
    ~WebPageView() override;

    /// The form id of the view's class.
    int FormId() const { return m_formId; }
    /// The browser control.
    CWebBrowser2* Browser() const { return m_browser.get(); }
    /// The address the view loads for the current user.
    std::string PageAddress() const;

  protected:
    /// Fits the browser to the client area and loads the page.
    void ShowPage();

  private:
    void FitBrowser();

    int m_formId;
    WebPage m_page;
    const SharedState& m_state;
    std::unique_ptr<CWebBrowser2> m_browser;
};

}  // namespace pellora
