/*
 * Makes the factory the main view uses to open the LMS editor. The returned lambda keeps boxes by
 * reference and a copy of services, and opens a fresh editor on each call.
 */
#include "client/compose/lms_editor_factory.h"

#include "client/compose/lms_edit_dlg.h"
#include "client/view/main_view_host.h"

namespace pellora {

ViewPopupFactory MakeLmsEditorFactory(MessageBoxService& boxes, LmsEditorServices services) {
    return [&boxes, services](MainViewHost& view) -> ViewPopup* {
        auto* editor = new CLMSEditDlg(boxes, services);
        // If Create fails, the editor is deleted and the view gets nullptr instead of a window.
        if (!editor->Create(&view.Window())) {
            delete editor;
            return nullptr;
        }
        editor->SetOwner(&view);
        editor->Show();
        return editor;
    };
}

}  // namespace pellora
