/*
 * Base of the modeless web-page windows. The constructor sizes the window from dialog units, makes
 * the browser through the owner's factory or the real one, adds the close button and routes every
 * way of closing into CloseWindow. LoadPage reads the owner's user id at call time, and
 * CloseWindow runs the subclass hook before destroying the window.
 */
#include "client/shell/web_page_dialog.h"

#include <wx/button.h>

#include "client/shell/main_frame.h"
#include "client/widgets/dialog_keys.h"
#include "client/widgets/shell_font.h"

namespace pellora {

// Integer scaling truncates: 15 units are 22 pixels across and 24 down, and a width of 328 becomes
// 492.
int DialogUnitsX(int units) { return units * 3 / 2; }
int DialogUnitsY(int units) { return units * 13 / 8; }

WebPageDialog::WebPageDialog(CMainFrame* owner, const std::string& caption,
                             const WebDialogLayout& layout, WebPage page)
    : wxDialog(owner, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION),
      m_pOwner(owner),
      m_page(page) {
    SetFont(ShellFont());
    SetClientSize(DialogUnitsX(layout.width), DialogUnitsY(layout.height));
    // Without an owner, or with an empty factory, the WebKit browser is created instead.
    const WebBrowserFactory& factory = owner ? owner->BrowserFactory() : WebBrowserFactory();
    m_browser =
        factory ? factory(this, kBrowserControlId) : CreateWebViewBrowser(this, kBrowserControlId);
    if (m_browser && m_browser->Window()) {
        m_browser->Window()->SetSize(0, 0, DialogUnitsX(layout.width),
                                     DialogUnitsY(layout.browserHeight));
    }
    auto* close =
        new wxButton(this, kCloseButtonId, wxString::FromUTF8("닫기"),
                     wxPoint(DialogUnitsX(layout.buttonX), DialogUnitsY(layout.buttonY)),
                     wxSize(DialogUnitsX(layout.buttonWidth), DialogUnitsY(layout.buttonHeight)));
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWindow(); });
    // No default or cancel button: Enter and Esc must not close the window.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    SwallowEnterAndEsc(*this);
    // A close that can be vetoed is refused; only a forced close reaches CloseWindow.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
        CloseWindow();
    });
    // The top-left corner of the owner's client area.
    if (owner) Move(owner->ClientToScreen(wxPoint(0, 0)));
}

WebPageDialog::~WebPageDialog() = default;

std::string WebPageDialog::PageAddress() const {
    return WebPageAddress(m_page, m_pOwner ? m_pOwner->m_strId : std::string());
}

void WebPageDialog::LoadPage() {
    if (m_browser) m_browser->Navigate(PageAddress());
}

void WebPageDialog::CloseWindow() {
    // The flag stops a second close, arriving before the deferred destruction, from notifying the
    // owner twice.
    if (m_closing) return;
    m_closing = true;
    NotifyOwner();
    Destroy();
}

}  // namespace pellora
