#include "platform/wx/screen_place.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "platform/wx/x11_geometry.h"

namespace pellora {
namespace {

/// The toolkit's X window of a mapped top-level window, else nullptr.
GdkWindow* MappedWindow(const wxTopLevelWindow& window) {
    if (wxGetDisplayInfo().type != wxDisplayX11) return nullptr;
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (widget == nullptr || !gtk_widget_get_mapped(widget)) return nullptr;
    return gtk_widget_get_window(widget);
}

}  // namespace

wxRect OuterScreenRect(const wxTopLevelWindow& window) {
    GdkWindow* mapped = MappedWindow(window);
    if (mapped == nullptr) return window.GetRect();
    GdkDisplay* display = gdk_display_get_default();
    // A window the server has just lost gives an error, not an answer.
    gdk_x11_display_error_trap_push(display);
    x11::ScreenRect outer;
    const bool known =
        x11::OuterRect(wxGetDisplayInfo().dpy, gdk_x11_window_get_xid(mapped),
                       gdk_window_get_width(mapped), gdk_window_get_height(mapped), outer);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (!known) return window.GetRect();
    return {outer.x, outer.y, outer.width, outer.height};
}

bool OnScreen(const wxTopLevelWindow& window) {
    if (!window.IsShown()) return false;
    if (wxGetDisplayInfo().type != wxDisplayX11) return true;
    return MappedWindow(window) != nullptr;
}

wxRect TopLevelScreenRect(const wxWindow& window) {
    const auto* top =
        dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&window)));
    return top != nullptr ? OuterScreenRect(*top) : window.GetScreenRect();
}

void MoveOuterTo(wxTopLevelWindow& window, const wxPoint& corner) {
    window.Move(corner);
    // The toolkit skips a move to where it believes the window is; the server is asked anyway.
    if (auto* widget = window.GetHandle()) {
        gtk_window_move(reinterpret_cast<GtkWindow*>(widget), corner.x, corner.y);
    }
}

}  // namespace pellora
