#pragma once
// The makers of the palettes that the main view and the LMS editor open.

#include "client/compose/lms_editor_services.h"
#include "client/send/view_popup.h"

namespace pellora {

/// Opens a CSMSSpecialCharDlg with the view as parent and owner (the main view's specialChars).
ViewPopupFactory MakeSmsSpecialCharFactory();

/// Opens a CLMSSpecialCharDlg with the editor as parent and owner (the LMS editor's
/// specialChars).
LmsPopupFactory MakeLmsSpecialCharFactory();

}  // namespace pellora
