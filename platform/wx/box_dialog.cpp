#include "platform/wx/box_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <vector>

#include "platform/box_button_label.h"
#include "platform/wx/screen_place.h"

namespace pellora {
namespace {

wxString FromUtf8(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

wxArtID ArtOf(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error:
            return wxART_ERROR;
        case BoxIcon::Warning:
            return wxART_WARNING;
        case BoxIcon::Information:
            return wxART_INFORMATION;
        case BoxIcon::Question:
            return wxART_QUESTION;
        case BoxIcon::None:
            break;
    }
    return wxArtID();
}

/// The button ids of a box, in the order the results are listed.
std::vector<int> ButtonIds(BoxButtons buttons) {
    switch (buttons) {
        case BoxButtons::OkCancel:
            return {wxID_OK, wxID_CANCEL};
        case BoxButtons::YesNo:
            return {wxID_YES, wxID_NO};
        case BoxButtons::YesNoCancel:
            return {wxID_YES, wxID_NO, wxID_CANCEL};
        case BoxButtons::Ok:
            break;
    }
    return {wxID_OK};
}

/// The button Escape and the close box stand for; wxID_NONE when the box must be answered
/// (Yes/No boxes cannot be dismissed).
int EscapeIdOf(BoxButtons buttons) {
    switch (buttons) {
        case BoxButtons::Ok:
            return wxID_OK;
        case BoxButtons::OkCancel:
        case BoxButtons::YesNoCancel:
            return wxID_CANCEL;
        case BoxButtons::YesNo:
            break;
    }
    return wxID_NONE;
}

}  // namespace

BoxDialog::BoxDialog(wxWindow* parent, const BoxRequest& request)
    : wxDialog(parent, wxID_ANY, FromUtf8(request.caption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | (parent ? 0 : wxDIALOG_NO_PARENT)),
      m_buttons(request.buttons) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (request.icon != BoxIcon::None) {
        const wxBitmap bitmap = wxArtProvider::GetBitmap(ArtOf(request.icon), wxART_MESSAGE_BOX);
        if (bitmap.IsOk()) {
            row->Add(new wxStaticBitmap(this, wxID_ANY, bitmap), 0, wxALIGN_TOP | wxRIGHT, 12);
        }
    }
    auto* text = new wxStaticText(this, wxID_ANY, FromUtf8(request.text));
    text->Wrap(FromDIP(420));
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 1, wxEXPAND | wxALL, 16);
    // The buttons carry their Korean labels themselves: the toolkit's stock labels follow the
    // locale. They stand at the right in the order they are listed (예 before 아니요, 확인
    // before 취소), not in the order the toolkit's button sizer would give them.
    auto* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    buttonSizer->AddStretchSpacer();
    bool firstButton = true;
    for (const int id : ButtonIds(request.buttons)) {
        auto* button = new wxButton(this, id, FromUtf8(BoxButtonLabel(ResultOf(id))));
        buttonSizer->Add(button, 0, firstButton ? 0 : wxLEFT, 6);
        firstButton = false;
    }
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    top->Add(buttonSizer, 0, wxEXPAND | wxALL, 12);
    SetSizerAndFit(top);
    const int first = request.buttons == BoxButtons::Ok || request.buttons == BoxButtons::OkCancel
                          ? wxID_OK
                          : wxID_YES;
    if (auto* button = dynamic_cast<wxButton*>(FindWindow(first))) {
        button->SetDefault();
        button->SetFocus();
    }
    SetEscapeId(EscapeIdOf(request.buttons));
    Bind(wxEVT_BUTTON, &BoxDialog::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &BoxDialog::OnClose, this);
    if (parent != nullptr) {
        // Centred over the owner's window where the server has it, decorations included.
        const wxRect over = TopLevelScreenRect(*parent);
        const wxSize size = GetSize();
        Move(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
    } else {
        CentreOnScreen();
    }
}

BoxResult BoxDialog::ResultOf(int id) {
    switch (id) {
        case wxID_CANCEL:
            return BoxResult::Cancel;
        case wxID_YES:
            return BoxResult::Yes;
        case wxID_NO:
            return BoxResult::No;
        default:
            return BoxResult::Ok;
    }
}

void BoxDialog::Finish(int id) {
    if (m_done) return;
    m_done = true;
    m_resultId = id;
    if (IsModal()) {
        EndModal(id);
    } else {
        Hide();
    }
}

void BoxDialog::OnButton(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == wxID_OK || id == wxID_CANCEL || id == wxID_YES || id == wxID_NO) {
        Finish(id);
    } else {
        event.Skip();
    }
}

void BoxDialog::OnClose(wxCloseEvent& event) {
    const int escape = EscapeIdOf(m_buttons);
    if (escape == wxID_NONE && event.CanVeto()) {
        event.Veto();
        return;
    }
    Finish(escape == wxID_NONE ? wxID_NO : escape);
}

BoxResult BoxDialog::RunFree() {
    Show();
    Raise();
    // The loop is pumped here rather than run and exited, so that boxes opened inside it (from
    // a socket event, say) and closed in any order each return to their own caller.
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (!m_done) loop.Dispatch();
    return ResultOf(m_resultId);
}

BoxResult BoxDialog::RunModal() {
    const int id = ShowModal();
    return ResultOf(m_done ? m_resultId : id);
}

}  // namespace pellora
