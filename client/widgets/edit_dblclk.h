#pragma once
// The double-click notifications of the click-notifying edits and their hand cursor.

#include <wx/cursor.h>
#include <wx/event.h>

namespace pellora {

/// Number of the private message a CClickEdit sends to its parent on a double click.
inline constexpr int WM_EDIT_DBLCLK = 0x0400 + 1000;
/// Notification code a CHandCursorEdit sends to its parent on a double click.
inline constexpr int EN_EDIT_DBLCLK = 0x084F;

/// A CClickEdit was double-clicked: the event object is the edit (the message's lParam), the
/// event's int is 0 (its wParam).
wxDECLARE_EVENT(EVT_EDIT_DBLCLK, wxCommandEvent);
/// A CHandCursorEdit was double-clicked: the event id is the edit's control id, the event's int
/// is EN_EDIT_DBLCLK and the event object is the edit.
wxDECLARE_EVENT(EVT_EN_EDIT_DBLCLK, wxCommandEvent);

/// The pointing hand shown over the click-notifying edits.
const wxCursor& EditHandCursor();

}  // namespace pellora
