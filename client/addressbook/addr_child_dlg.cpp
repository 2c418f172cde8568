/*
 * Provides the shared base of the small change dialogs. The constructor sends 확인-type buttons, 취소
 * and the close box to OnOK and OnCancel, and every ending goes through EndWith. A subclass builds
 * its content and then calls FinishLayout. SetOwner must be called before Box or CheckLogin run,
 * because both dereference m_pOwner.
 */
#include "client/addressbook/addr_child_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_texts.h"
#include "client/widgets/dialog_keys.h"
#include "client/widgets/shell_font.h"
#include "platform/wx/wx_cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {

AddrChildDlg::AddrChildDlg(wxWindow* parent, const char* caption)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    SetFont(ShellFont());
    // Clearing the escape and affirmative ids keeps the toolkit from ending the dialog by itself,
    // so only the bound handlers end it.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The close box takes the same path as 취소, so closing can never skip OnCancel.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Enter and Esc do nothing here.
    SwallowEnterAndEsc(*this);
}

// Outside a modal run there is no loop to stop, so the code and m_bEnded are recorded and the
// window is only hidden.
void AddrChildDlg::EndWith(int code) {
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        m_bEnded = true;
        Hide();
    }
}

BoxResult AddrChildDlg::Box(const std::string& text, BoxIcon icon) {
    BoxRequest box;
    box.text = text;
    box.icon = icon;
    box.owner = "dialog";
    box.window = WxOwnerWindow::Of(this);
    return m_pOwner->Boxes().Show(box);
}

// When the user is not logged in, the box is shown first and the dialog then ends with
// wxID_CANCEL; callers return at once on false.
bool AddrChildDlg::CheckLogin() {
    if (m_pOwner->State().m_bLogin) return true;
    Box(addr_texts::kNotLoggedIn, BoxIcon::Error);
    EndWith(wxID_CANCEL);
    return false;
}

// The OK button becomes the default button, and the sizers and buttons pass to the dialog's
// ownership.
void AddrChildDlg::FinishLayout(wxSizer* content, const char* okText) {
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8(okText));
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("취소")), 0);
    auto* root = new wxBoxSizer(wxVERTICAL);
    root->Add(content, 1, wxEXPAND | wxALL, 8);
    root->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(root);
}

std::string AddrChildDlg::EditText(const wxTextCtrl* edit) { return Cp949FromWx(edit->GetValue()); }

}  // namespace pellora
