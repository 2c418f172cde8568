/*
 * Reports which kind of display the started toolkit uses: x11, wayland, or none for any other
 * kind. It can also record that kind as a display event in the UI trace.
 */
#include "platform/wx/toolkit_display.h"

#include <wx/utils.h>

#include "platform/ui_trace.h"

namespace pellora {

std::string ToolkitDisplayKind() {
    switch (wxGetDisplayInfo().type) {
        case wxDisplayX11:
            return "x11";
        case wxDisplayWayland:
            return "wayland";
        default:
            return "none";
    }
}

void TraceToolkitDisplay() { ui_trace::Event("display", ToolkitDisplayKind()); }

}  // namespace pellora
