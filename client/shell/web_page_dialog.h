#pragma once
// A modeless window that shows one page of the web server and a "닫기" button.

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "client/shell/web_browser.h"
#include "client/shell/web_page_address.h"

namespace pellora {

class CMainFrame;

/// Layout of a web-page window in dialog units.
struct WebDialogLayout {
    int width, height;                                ///< the whole window
    int browserHeight;                                ///< browser at 0,0, full width
    int buttonX, buttonY, buttonWidth, buttonHeight;  ///< the "닫기" button 1000
};

/// The common body of the notice and member-information windows. It has no close box; only
/// "닫기" closes it; Enter and Esc do nothing. Closing clears the owner's pointer and destroys
/// the window.
class WebPageDialog : public wxDialog {
  public:
    /// Id of the "닫기" button.
    static constexpr int kCloseButtonId = 1000;

    ~WebPageDialog() override;

    /// The browser control.
    CWebBrowser2* Browser() const { return m_browser.get(); }
    /// The address the window loads.
    std::string PageAddress() const;
    /// The close routine of "닫기": tells the owner, then destroys the window.
    void CloseWindow();

  protected:
    /// Builds the window owned by owner (the main frame) with the caption and layout.
    WebPageDialog(CMainFrame* owner, const std::string& caption, const WebDialogLayout& layout,
                  WebPage page);
    /// Loads the page.
    void LoadPage();
    /// The owner's hook: the window goes away.
    virtual void NotifyOwner() = 0;

    CMainFrame* m_pOwner;

  private:
    WebPage m_page;
    std::unique_ptr<CWebBrowser2> m_browser;
    bool m_closing = false;
};

/// Pixels of a horizontal and a vertical dialog unit (one fixed scale for every template).
int DialogUnitsX(int units);
int DialogUnitsY(int units);

}  // namespace pellora
