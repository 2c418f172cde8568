/*
 * Writes each box request to the UI trace, then runs it as a BoxDialog, modal on its owner window
 * or free when there is none, and destroys the dialog once it returns.
 */
#include "platform/wx/wx_message_box_service.h"

#include <wx/window.h>

#include "platform/ui_trace.h"
#include "platform/wx/box_dialog.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {

BoxResult WxMessageBoxService::Show(const BoxRequest& request) {
    ui_trace::Box(request);
    auto* owner = WxOwnerWindow::Window(request.window);
    auto* dialog = new BoxDialog(owner, request);
    const BoxResult result = owner != nullptr ? dialog->RunModal() : dialog->RunFree();
    dialog->Destroy();
    return result;
}

}  // namespace pellora
