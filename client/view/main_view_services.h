#pragma once
// What the main view is handed where the program starts: the windows of other parts it opens and
// the seams it and those windows use.

#include "client/view/view_popup.h"

namespace pellora {

class AsyncSocketFactory;
class Clock;
class FileChooser;
class HttpClient;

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
