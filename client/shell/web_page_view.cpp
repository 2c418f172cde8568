/*
 * Base of the web views: a borderless panel whose browser is resized to the client area on every
 * size event. Each load reads the user id from the shared state at that moment, so a changed login
 * shows on the next ShowPage; the state must outlive the view.
 */
#include "client/shell/web_page_view.h"

#include "client/shell/shared_state.h"

namespace pellora {

WebPageView::WebPageView(wxWindow* parent, int formId, WebPage page,
                         const WebBrowserFactory& browsers, const SharedState& state)
    : wxPanel(parent, formId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      m_formId(formId),
      m_page(page),
      m_state(state) {
    m_browser = browsers ? browsers(this, kBrowserControlId)
                         : CreateWebViewBrowser(this, kBrowserControlId);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitBrowser();
        // Skip lets the size event reach other handlers too.
        event.Skip();
    });
}

WebPageView::~WebPageView() = default;

std::string WebPageView::PageAddress() const { return WebPageAddress(m_page, m_state.m_strId); }

void WebPageView::FitBrowser() {
    if (m_browser && m_browser->Window()) {
        m_browser->Window()->SetSize(0, 0, GetClientSize().x, GetClientSize().y);
        m_browser->Window()->Refresh();
    }
}

void WebPageView::ShowPage() {
    FitBrowser();
    if (m_browser) m_browser->Navigate(PageAddress());
}

}  // namespace pellora
