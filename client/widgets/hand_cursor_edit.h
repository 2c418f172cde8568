#pragma once
// An ordinary edit that shows the hand cursor and reports a double click as a notification.

#include <wx/textctrl.h>

namespace pellora {

/// An edit that lets all input through, shows the hand cursor over the whole control, and on a
/// double click first sends EVT_EN_EDIT_DBLCLK with its control id to the parent (handled
/// before this call returns), then runs the edit's own double-click handling.
class CHandCursorEdit : public wxTextCtrl {
  public:
    /// The edit as a child of parent; style as for wxTextCtrl.
    CHandCursorEdit(wxWindow* parent, wxWindowID id, const wxString& value = {},
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0);

  private:
    void OnSetCursor(wxSetCursorEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);
};

}  // namespace pellora
