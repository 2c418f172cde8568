#pragma once
// The main frame as the windows of other folders reach it: its window and the editors docked at
// its right edge, without the frame's class. The state every window reads is SharedState.

class wxWindow;

namespace pellora {

/// What the main frame keeps for the windows of other folders. The main frame is the one
/// implementation; Get() finds it.
class MainFrameState {
  public:
    /// The application's main frame, or nullptr when none exists.
    static MainFrameState* Get();

    /// The main window.
    virtual wxWindow& Window() = 0;

    // The editors docked at the main window's right edge (nullptr when closed); each editor
    // sets its pointer when it opens and clears it when it goes away.
    wxWindow* m_pLMSEditDlg = nullptr;  ///< the LMS editor
    wxWindow* m_pMMSEditDlg = nullptr;  ///< the MMS editor

  protected:
    ~MainFrameState() = default;
};

}  // namespace pellora
