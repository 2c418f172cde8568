#include "client/compose/saved_msg_controls.h"

#include <wx/event.h>
#include <wx/window.h>

#include "platform/cp949.h"
#include "platform/message_box.h"
#include "platform/ui_trace.h"

namespace pellora {

wxString SavedToControl(std::string_view cp949Text) {
    // The toolkit's edits hold LF; they read back as CR LF.
    const std::string utf8 = cp949::ToUtf8(cp949::CrLfToLf(cp949Text));
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

void ShowSavedError(MessageBoxService& boxes, wxWindow* window, const char* text) {
    BoxRequest box;
    box.text = text;
    box.icon = BoxIcon::Error;
    box.owner = "dialog";
    box.window = window;
    boxes.Show(box);
}

void SetSavedTitle(wxWindow& window, const std::string& title) {
    window.SetLabel(wxString::FromUTF8(title));
    ui_trace::Title(title);
}

}  // namespace pellora
