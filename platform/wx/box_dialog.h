#pragma once
// The dialog that shows one message box.

#include <wx/dialog.h>

#include "platform/message_box.h"

namespace pellora {

/// A message dialog: icon, text and the standard buttons of the request. Shown modally on its
/// owner, or modeless without owner (RunFree), with the same look either way.
class BoxDialog : public wxDialog {
  public:
    /// A dialog for request on parent (nullptr: a free box with no owner).
    BoxDialog(wxWindow* parent, const BoxRequest& request);

    /// Shows the dialog modeless and runs a nested event loop until a button closes it, so
    /// other windows stay usable and events keep arriving. The button chosen.
    BoxResult RunFree();

    /// Shows the dialog modally on its owner. The button chosen.
    BoxResult RunModal();

    /// The result a button id stands for.
    static BoxResult ResultOf(int id);

  private:
    void Finish(int id);
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    BoxButtons m_buttons;
    bool m_done = false;
    int m_resultId = wxID_NONE;
};

}  // namespace pellora
