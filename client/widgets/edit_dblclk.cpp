/*
 * Defines both edit double-click event types and one hand cursor, made on first use and shared.
 */
#include "client/widgets/edit_dblclk.h"

namespace pellora {

wxDEFINE_EVENT(EVT_EDIT_DBLCLK, wxCommandEvent);
wxDEFINE_EVENT(EVT_EN_EDIT_DBLCLK, wxCommandEvent);

const wxCursor& EditHandCursor() {
    static const wxCursor cursor(wxCURSOR_HAND);
    return cursor;
}

}  // namespace pellora
