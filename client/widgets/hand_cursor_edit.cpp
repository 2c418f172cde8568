/*
 * A text control that keeps the hand cursor and reports a double click to its parent before
 * running its own handling.
 */
#include "client/widgets/hand_cursor_edit.h"

#include "client/widgets/edit_dblclk.h"

namespace pellora {

CHandCursorEdit::CHandCursorEdit(wxWindow* parent, wxWindowID id, const wxString& value,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style) {
    SetCursor(EditHandCursor());
    Bind(wxEVT_SET_CURSOR, &CHandCursorEdit::OnSetCursor, this);
    Bind(wxEVT_LEFT_DCLICK, &CHandCursorEdit::OnLButtonDblClk, this);
}

// Setting it on every cursor query keeps the hand over the whole control.
void CHandCursorEdit::OnSetCursor(wxSetCursorEvent& event) { event.SetCursor(EditHandCursor()); }

void CHandCursorEdit::OnLButtonDblClk(wxMouseEvent& event) {
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent note(EVT_EN_EDIT_DBLCLK, GetId());
        note.SetEventObject(this);
        note.SetInt(EN_EDIT_DBLCLK);
        note.StopPropagation();  // to the parent only
        // ProcessEvent runs the parent's handler before returning; Skip then lets the edit handle
        // the click as well.
        parent->GetEventHandler()->ProcessEvent(note);
    }
    event.Skip();
}

}  // namespace pellora
