#pragma once
// The modeless windows the main view opens (the LMS and MMS editors, the SMS palette) and the
// modal windows of other parts it runs, as the view sees them.

#include <functional>

namespace pellora {

class AsyncSocketFactory;
class Clock;
class FileChooser;
class HttpClient;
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

/// Windows of other parts that the main view opens (an empty entry opens nothing), and the
/// seams it and those windows use. The seams are made where the program starts and are not
/// owned; the view refuses to be made without one.
struct MainViewServices {
    ViewPopupFactory lmsEditor;     ///< CLMSEditDlg
    ViewPopupFactory mmsEditor;     ///< CMMSEditDlg
    ViewPopupFactory specialChars;  ///< CSMSSpecialCharDlg
    ViewModalRunner smsMessageBox;  ///< CSMSMsgBoxDlg (저장된 메세지 불러오기)
    ViewModalRunner rejectList;     ///< CRejectListDlg (수신거부등록)
    /// The open-file dialogs of 엑셀화일 and 텍스트화일.
    FileChooser* chooser = nullptr;
    /// Page reads, posts and downloads of the view and the windows it opens.
    HttpClient* http = nullptr;
    /// The send connections.
    AsyncSocketFactory* sockets = nullptr;
    /// The time of the send-list build and the send run.
    Clock* clock = nullptr;
};

}  // namespace pellora
