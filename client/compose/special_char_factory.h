#pragma once
// The makers of the palettes that the main view and the LMS and MMS editors open.

#include "client/compose/lms_editor_services.h"
#include "client/compose/mms_editor_services.h"
#include "client/view/view_popup.h"

namespace pellora {

/// Opens a CSMSSpecialCharDlg with the view as parent and owner (the main view's specialChars).
ViewPopupFactory MakeSmsSpecialCharFactory();

/// Opens a CLMSSpecialCharDlg with the editor as parent and owner (the LMS editor's
/// specialChars).
LmsPopupFactory MakeLmsSpecialCharFactory();

/// Opens a CMMSSpecialCharDlg with the editor as parent and owner (the MMS editor's
/// specialChars).
MmsPopupFactory MakeMmsSpecialCharFactory();

}  // namespace pellora
