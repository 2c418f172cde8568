#include "platform/wx/screen_place.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

#include "platform/wx/x11_geometry.h"

// The few toolkit calls that name a window's X window and move it, declared here: the build
// has the toolkit's libraries but not its headers.
extern "C" {
struct _GtkWidget;
struct _GtkWindow;
struct _GdkWindow;
struct _GdkDisplay;
_GdkWindow* gtk_widget_get_window(_GtkWidget* widget);
int gtk_widget_get_mapped(_GtkWidget* widget);
void gtk_window_move(_GtkWindow* window, int x, int y);
unsigned long gdk_x11_window_get_xid(_GdkWindow* window);
int gdk_window_get_width(_GdkWindow* window);
int gdk_window_get_height(_GdkWindow* window);
_GdkDisplay* gdk_display_get_default();
void gdk_x11_display_error_trap_push(_GdkDisplay* display);
void gdk_x11_display_error_trap_pop_ignored(_GdkDisplay* display);
}

namespace pellora {
namespace {

/// The toolkit's X window of a mapped top-level window, else nullptr.
_GdkWindow* MappedWindow(const wxTopLevelWindow& window) {
    if (wxGetDisplayInfo().type != wxDisplayX11) return nullptr;
    auto* widget = static_cast<_GtkWidget*>(window.GetHandle());
    if (widget == nullptr || !gtk_widget_get_mapped(widget)) return nullptr;
    return gtk_widget_get_window(widget);
}

}  // namespace

wxRect OuterScreenRect(const wxTopLevelWindow& window) {
    _GdkWindow* mapped = MappedWindow(window);
    if (mapped == nullptr) return window.GetRect();
    _GdkDisplay* display = gdk_display_get_default();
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
        gtk_window_move(reinterpret_cast<_GtkWindow*>(widget), corner.x, corner.y);
    }
}

}  // namespace pellora
