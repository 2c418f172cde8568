/*
 * Builds the about box as one horizontal row: the application icon when it loads, the version text
 * stretched to fill the space, and the OK button. The sizer then fits the dialog to that row and
 * centres it over its parent.
 */
#include "client/shell/about_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "client/shell/artwork.h"
#include "client/widgets/shell_font.h"

namespace pellora {

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Pellora2 정보"), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    SetFont(ShellFont());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxIcon icon = artwork::AppIcon();
    // A missing or unreadable icon.png gives an invalid icon, and the row then starts with the
    // text.
    if (icon.IsOk()) {
        row->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(icon)), 0, wxALL, 12);
    }
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Pellora2 버전 1.0")), 1,
             wxALIGN_CENTER_VERTICAL | wxALL, 12);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("확인"));
    ok->SetDefault();
    row->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 12);
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_OK);
    SetSizerAndFit(row);
    CentreOnParent();
}

}  // namespace pellora
