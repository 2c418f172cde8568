#pragma once
// A mouse double click on a list box item, as the toolkit reports it.

#include <wx/listbox.h>

namespace pellora::test {

/// Selects item index of list, then delivers two presses and the double-click notification.
inline void DoubleClickListItem(wxListBox* list, int index) {
    list->SetSelection(index);
    for (int press = 0; press < 2; ++press) {
        wxMouseEvent mouse(wxEVT_LEFT_DOWN);
        mouse.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(mouse);
    }
    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, list->GetId());
    dclick.SetEventObject(list);
    dclick.SetInt(index);
    list->GetEventHandler()->ProcessEvent(dclick);
}

}  // namespace pellora::test
