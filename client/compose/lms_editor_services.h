#pragma once
// The windows of other parts that the LMS editor opens.

#include <functional>

namespace pellora {

class CLMSEditDlg;
class ViewPopup;

/// Makes, creates with the editor as parent and owner, and shows the LMS palette; nullptr when
/// it cannot be made. The palette calls the editor's SpecialCharClosed when it goes away.
using LmsPopupFactory = std::function<ViewPopup*(CLMSEditDlg& editor)>;

/// Runs the LMS saved-message box modally with the editor as owner; true unless it ended with
/// cancel. The box writes the chosen title and body into the editor itself.
using LmsModalRunner = std::function<bool(CLMSEditDlg& editor)>;

/// What the LMS editor opens; an empty entry opens nothing.
struct LmsEditorServices {
    LmsPopupFactory specialChars;  ///< CLMSSpecialCharDlg (특수문자)
    LmsModalRunner messageBox;     ///< CLMSMsgBoxDlg (저장된 메시지 불러오기)
};

}  // namespace pellora
