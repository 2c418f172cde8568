#pragma once
// The maker of the MMS editor that the main view opens.

#include "client/compose/mms_editor_services.h"
#include "client/view/view_popup.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"

namespace pellora {

/// Opens a CMMSEditDlg with the view as parent and owner, showing its boxes through boxes and
/// asking for picture files through chooser (both must outlive every editor), and opening the
/// windows of services.
ViewPopupFactory MakeMmsEditorFactory(MessageBoxService& boxes, FileChooser& chooser,
                                      MmsEditorServices services = {});

}  // namespace pellora
