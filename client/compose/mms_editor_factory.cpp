/*
 * Turns the box service, file chooser and editor services into a factory that the main view calls
 * to make, create, attach and show one MMS editor.
 */
#include "client/compose/mms_editor_factory.h"

#include "client/compose/mms_edit_dlg.h"
#include "client/view/main_view_host.h"

namespace pellora {

ViewPopupFactory MakeMmsEditorFactory(MessageBoxService& boxes, FileChooser& chooser,
                                      MmsEditorServices services) {
    // boxes and chooser are captured by reference, services by copy.
    return [&boxes, &chooser, services](MainViewHost& view) -> ViewPopup* {
        auto* editor = new CMMSEditDlg(boxes, chooser, services);
        // On a failed Create the editor is deleted and nullptr is returned.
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
