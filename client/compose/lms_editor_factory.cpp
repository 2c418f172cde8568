#include "client/compose/lms_editor_factory.h"

#include "client/compose/lms_edit_dlg.h"
#include "client/send/pellora2_view.h"

namespace pellora {

ViewPopupFactory MakeLmsEditorFactory(MessageBoxService& boxes, LmsEditorServices services) {
    return [&boxes, services](CPellora2View& view) -> ViewPopup* {
        auto* editor = new CLMSEditDlg(boxes, services);
        if (!editor->Create(&view)) {
            delete editor;
            return nullptr;
        }
        editor->SetOwner(&view);
        editor->Show();
        return editor;
    };
}

}  // namespace pellora
