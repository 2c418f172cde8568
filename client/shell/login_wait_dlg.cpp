/*
 * Builds the login-in-progress window: a white, captioned, modeless dialog holding one centred
 * line of text, sized to a fixed client area and centred on its owner's outer rectangle. The frame
 * ends it only through DestroyWindow, which runs the destruction hook once and then destroys the
 * window. A close that can be vetoed is refused and Escape is swallowed, so the user has no way to
 * dismiss it.
 */
#include "client/shell/login_wait_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

#include "platform/wx/readable_labels.h"
#include "platform/wx/screen_place.h"

namespace pellora {

namespace {

// 140 x 22 dialog units at this template's scale.
constexpr int kWidth = 245;
constexpr int kHeight = 38;

}  // namespace

CLoginWaitDlg::CLoginWaitDlg(std::function<void()> onDestroyed)
    : m_onDestroyed(std::move(onDestroyed)) {}

bool CLoginWaitDlg::Create(wxWindow* owner) {
    if (!wxDialog::Create(owner, wxID_ANY, wxString::FromUTF8("로그인 시도중....."),
                          wxDefaultPosition, wxDefaultSize, wxCAPTION)) {
        return false;
    }
    SetBackgroundColour(*wxWHITE);
    auto* text = new wxStaticText(this, wxID_ANY, wxString::FromUTF8("로그인 중입니다..........."),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    text->SetBackgroundColour(*wxWHITE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The two stretch spacers split the spare height evenly, which keeps the text vertically
    // centred in the fixed client area.
    sizer->AddStretchSpacer();
    sizer->Add(text, 0, wxALIGN_CENTRE_HORIZONTAL);
    sizer->AddStretchSpacer();
    SetSizer(sizer);
    UseReadableLabels(*this);
    SetClientSize(wxSize(kWidth, kHeight));
    Layout();
    if (owner != nullptr) {
        const wxRect outer = TopLevelScreenRect(*owner);
        const wxSize size = GetSize();
        // Centring example: an owner at (100, 50) sized 800 x 600 and a dialog of 260 x 70 place
        // the dialog at (100 + 270, 50 + 265) = (370, 315).
        Move(outer.x + (outer.width - size.x) / 2, outer.y + (outer.height - size.y) / 2);
    }
    Bind(wxEVT_CLOSE_WINDOW, &CLoginWaitDlg::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CLoginWaitDlg::OnCharHook, this);
    return true;
}

void CLoginWaitDlg::DestroyWindow() {
    // Guards against a second destruction when DestroyWindow is reached again, for example from
    // the hook or from a forced close.
    if (m_bDestroying) return;
    m_bDestroying = true;
    if (m_onDestroyed) {
        // The hook is moved out and the member cleared before it runs, so it runs at most once.
        auto hook = std::move(m_onDestroyed);
        m_onDestroyed = nullptr;
        hook();
    }
    Destroy();
}

void CLoginWaitDlg::OnClose(wxCloseEvent& event) {
    // No close box: only the frame ends this window.
    if (event.CanVeto()) {
        event.Veto();
        return;
    }
    // A close that cannot be vetoed still goes through DestroyWindow, so the hook clears the
    // frame's pointer before the window goes away.
    DestroyWindow();
}

void CLoginWaitDlg::OnCharHook(wxKeyEvent& event) {
    // Returning without Skip stops the key here, so the dialog's own Escape handling never closes
    // it.
    if (event.GetKeyCode() == WXK_ESCAPE) return;  // no Cancel button to press
    event.Skip();
}

}  // namespace pellora
