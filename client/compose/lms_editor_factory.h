#pragma once
// The maker of the LMS editor that the main view opens.

#include "client/compose/lms_editor_services.h"
#include "client/view/view_popup.h"
#include "platform/message_box.h"

namespace pellora {

/// Opens a CLMSEditDlg with the view as parent and owner, showing its boxes through boxes
/// (which must outlive every editor) and opening the windows of services.
ViewPopupFactory MakeLmsEditorFactory(MessageBoxService& boxes, LmsEditorServices services = {});

}  // namespace pellora
