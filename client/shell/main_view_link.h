#pragma once
// What the main frame asks of the main view (form 101), whichever view is active.

#include <string>

namespace pellora {

/// Calls of the main frame into the main view.
class MainViewLink {
  public:
    virtual ~MainViewLink() = default;
    /// Reloads the balance, unit prices and counts from the web server.
    virtual void OnRefreshBalance() = 0;
    /// Reloads the callback numbers from the web server.
    virtual void RefreshCallbackList() = 0;
    /// Empties the balance, price and count labels and the callback-number list (logout).
    virtual void ClearBalance() = 0;
    /// Fills the grid from the hand-over text (the frame's m_strNumbers, CP949 bytes).
    virtual void ImportAddressBookData(const std::string& numbers) = 0;
    /// Switches the message type back to SMS and resets the send setup (an editor closed).
    virtual void ResetToSms() = 0;
    /// Repaints the MMS compose pane after the main window was restored (its body edit, the
    /// three picture slots and the pane itself).
    virtual void RepaintCompose() = 0;
    /// Destroys the LMS or MMS editor the main view opened, if one is open (the client closes).
    virtual void CloseEditors() = 0;
};

}  // namespace pellora
