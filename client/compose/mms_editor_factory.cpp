#include "client/compose/mms_editor_factory.h"

#include <memory>

#include "client/compose/mms_edit_dlg.h"
#include "client/send/main_view_host.h"
#include "platform/wx/wx_file_chooser.h"

namespace pellora {

ViewPopupFactory MakeMmsEditorFactory(MessageBoxService& boxes, FileChooser& chooser,
                                      MmsEditorServices services) {
    return [&boxes, &chooser, services](MainViewHost& view) -> ViewPopup* {
        auto* editor = new CMMSEditDlg(boxes, chooser, services);
        if (!editor->Create(&view.Window())) {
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
    return [chooser, make](MainViewHost& view) { return make(view); };
}

}  // namespace pellora
