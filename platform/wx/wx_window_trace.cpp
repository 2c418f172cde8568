#include "platform/wx/wx_window_trace.h"

#include <wx/toplevel.h>

#include "platform/ui_trace.h"

namespace pellora {

void TraceShownWindow(const wxTopLevelWindow* window) {
    if (window == nullptr) return;
    ui_trace::Window(window->GetTitle().utf8_string());
}

}  // namespace pellora
