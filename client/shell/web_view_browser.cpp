// The real browser control: a WebKit web view.
#include <wx/webview.h>

#include "client/shell/web_browser.h"
#include "client/shell/web_view_downloads.h"
#include "client/shell/web_view_repaint.h"

namespace pellora {

namespace {

// Wraps a web view it does not own; the view is a child window destroyed with its parent. A null
// view makes Window null and Navigate do nothing.
class WebViewBrowser : public CWebBrowser2 {
  public:
    explicit WebViewBrowser(wxWebView* view) : m_view(view) {}
    wxWindow* Window() override { return m_view; }
    void Navigate(const std::string& address) override {
        if (m_view) m_view->LoadURL(wxString::FromUTF8(address));
    }

  private:
    wxWebView* m_view;
};

}  // namespace

std::unique_ptr<CWebBrowser2> CreateWebViewBrowser(wxWindow* parent, int id) {
    // Starts on a blank page, then registers the view for repaints after dialogs close and for
    // download refusal.
    wxWebView* view = wxWebView::New(parent, id, "about:blank");
    RepaintWhenDialogsClose(view);
    RefuseWebDownloads(view);
    return std::make_unique<WebViewBrowser>(view);
}

}  // namespace pellora
