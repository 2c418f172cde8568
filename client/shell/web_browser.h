#pragma once
// The embedded browser of the web-page windows, behind a factory so tests can replace it.

#include <functional>
#include <memory>
#include <string>

class wxWindow;

namespace pellora {

/// The browser control of a web-page window: only navigation is used.
class CWebBrowser2 {
  public:
    virtual ~CWebBrowser2() = default;
    /// The control's window (a child of the window that made it).
    virtual wxWindow* Window() = 0;
    /// Loads the address: a plain navigation, no post data, no extra headers.
    virtual void Navigate(const std::string& address) = 0;
};

/// Makes the browser control 1005 as a child of parent.
using WebBrowserFactory = std::function<std::unique_ptr<CWebBrowser2>(wxWindow* parent, int id)>;

/// The real browser: a WebKit web view.
std::unique_ptr<CWebBrowser2> CreateWebViewBrowser(wxWindow* parent, int id);

/// Control id of the browser in every web-page window.
inline constexpr int kBrowserControlId = 1005;

}  // namespace pellora
