#pragma once
// The maker of the compose pane's 원사이즈보기 viewer.

#include "client/compose/mms_editor_services.h"

namespace pellora {

/// Shows the picture file in a CMMSImageViewDlg without parent window, placed over the owner's
/// window, modally; the viewer is destroyed when it closes.
MmsImageViewer MakeMmsImageViewer();

}  // namespace pellora
