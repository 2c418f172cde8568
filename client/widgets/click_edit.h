#pragma once
// An edit that shows a stored text, cannot be typed into and reports a double click.

#include <wx/textctrl.h>

namespace pellora {

/// An edit slot: typing, key presses and the right button's press have no effect, and nothing
/// but the owner's SetValue / ChangeValue changes its text (no paste of the selection with the
/// middle button, no dropped text, no input method); the hand cursor shows over the whole
/// control, and a double click first sends EVT_EDIT_DBLCLK to the
/// parent (handled before this call returns), then runs the edit's own double-click handling.
class CClickEdit : public wxTextCtrl {
  public:
    /// The edit as a child of parent; style as for wxTextCtrl.
    CClickEdit(wxWindow* parent, wxWindowID id, const wxString& value = {},
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);

  private:
    void OnSwallow(wxEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);
};

}  // namespace pellora
