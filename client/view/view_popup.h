#pragma once
// The modeless windows the main view opens (the LMS and MMS editors, the SMS palette) and the
// modal windows of other parts it runs, as the view sees them.

#include <functional>

namespace pellora {

class MainViewHost;

/// A modeless window opened by the main view. It calls the host's PopupClosed (editors first
/// ResetToSms) from its own close routine and then destroys itself.
class ViewPopup {
  public:
    virtual ~ViewPopup() = default;
    /// Brings the open window to the front with the focus.
    virtual void BringToFront() = 0;
    /// Destroys the window; does nothing while it is being destroyed already.
    virtual void DestroyPopup() = 0;
    /// Repaints an MMS compose pane after the main window was restored.
    virtual void RepaintCompose() {}
};

/// Makes, creates with the view as parent and owner, and shows one modeless window; nullptr
/// when it cannot be made.
using ViewPopupFactory = std::function<ViewPopup*(MainViewHost& view)>;

/// Runs a modal window with the view as owner; true unless it ended with cancel.
using ViewModalRunner = std::function<bool(MainViewHost& view)>;

}  // namespace pellora
