#pragma once
// The windows of other parts that the MMS editor and its compose pane open.

#include <functional>
#include <string>

class wxWindow;

namespace pellora {

class CMMSEditDlg;
class ViewPopup;

/// Makes, creates with the editor as parent and owner, and shows the MMS palette; nullptr when
/// it cannot be made. The palette calls the editor's SpecialCharClosed when it goes away.
using MmsPopupFactory = std::function<ViewPopup*(CMMSEditDlg& editor)>;

/// Runs the MMS saved-message box modally with the editor as owner; true unless it ended with
/// cancel. The box writes the chosen title, body and pictures into the editor itself.
using MmsModalRunner = std::function<bool(CMMSEditDlg& editor)>;

/// Shows one picture file at its own size, modally, over owner (원사이즈보기).
using MmsImageViewer = std::function<void(wxWindow& owner, const std::string& path)>;

/// What the MMS editor opens; an empty entry opens nothing.
struct MmsEditorServices {
    MmsPopupFactory specialChars;  ///< CMMSSpecialCharDlg (특수문자)
    MmsModalRunner messageBox;     ///< CMMSMsgBoxDlg (저장된 메시지 불러오기)
    MmsImageViewer imageViewer;    ///< CMMSImageViewDlg (원사이즈보기)
};

}  // namespace pellora
