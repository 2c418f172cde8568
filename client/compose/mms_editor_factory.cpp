#include "client/compose/mms_editor_factory.h"

#include <memory>

#include "client/compose/mms_edit_dlg.h"
#include "client/send/pellora2_view.h"
#include "platform/wx/wx_file_chooser.h"

namespace pellora {

ViewPopupFactory MakeMmsEditorFactory(MessageBoxService& boxes, FileChooser& chooser,
                                      MmsEditorServices services) {
    return [&boxes, &chooser, services](CPellora2View& view) -> ViewPopup* {
        auto* editor = new CMMSEditDlg(boxes, chooser, services);
        if (!editor->Create(&view)) {
            delete editor;
            return nullptr;
        }
        editor->SetOwner(&view);
        editor->Show();
        return editor;
    };
}

ViewPopupFactory MakeMmsEditorFactory(MessageBoxService& boxes, MmsEditorServices services) {
    // The factory lives as long as the main view's services: so does its chooser.
    auto chooser = std::make_shared<WxFileChooser>();
    ViewPopupFactory make = MakeMmsEditorFactory(boxes, *chooser, std::move(services));
    return [chooser, make](CPellora2View& view) { return make(view); };
}

}  // namespace pellora
