#include "client/widgets/click_edit.h"

#include "client/widgets/edit_dblclk.h"

namespace pellora {

CClickEdit::CClickEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style) {
    SetCursor(EditHandCursor());
    // Only the owner changes the text: a pasted selection (the middle button), dropped text,
    // the toolkit's own menu and an input method never edit it. The double click still arrives.
    SetEditable(false);
    // One empty handler for typing, key presses and the right button's press: not skipped,
    // they never reach the edit.
    Bind(wxEVT_CHAR, &CClickEdit::OnSwallow, this);
    Bind(wxEVT_KEY_DOWN, &CClickEdit::OnSwallow, this);
    Bind(wxEVT_RIGHT_DOWN, &CClickEdit::OnSwallow, this);
    Bind(wxEVT_SET_CURSOR, &CClickEdit::OnSetCursor, this);
    Bind(wxEVT_LEFT_DCLICK, &CClickEdit::OnLButtonDblClk, this);
}

void CClickEdit::OnSwallow(wxEvent&) {}

void CClickEdit::OnSetCursor(wxSetCursorEvent& event) { event.SetCursor(EditHandCursor()); }

void CClickEdit::OnLButtonDblClk(wxMouseEvent& event) {
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent note(EVT_EDIT_DBLCLK, GetId());
        note.SetEventObject(this);
        note.SetInt(0);
        note.StopPropagation();  // to the parent only
        parent->GetEventHandler()->ProcessEvent(note);
    }
    event.Skip();
}

}  // namespace pellora
