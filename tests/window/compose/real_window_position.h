#pragma once
// Where a top-level window really lies on the screen, as the display server has it (the
// toolkit's own position is what it last asked for or was told).

#include <dlfcn.h>
#include <wx/window.h>

#include <optional>

namespace pellora::test {

/// The window's top-left corner on the screen, asked of the display server; nothing when the
/// window is not realised or the toolkit's functions cannot be found.
inline std::optional<wxPoint> RealScreenPosition(wxWindow* window) {
    // The toolkit's own entry points, found in the running program.
    using WidgetWindow = void* (*)(void* widget);
    using WindowOrigin = int (*)(void* gdkWindow, int* x, int* y);
    static const auto widgetWindow =
        reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowOrigin =
        reinterpret_cast<WindowOrigin>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
    if (!window || !widgetWindow || !windowOrigin) return std::nullopt;
    void* gdkWindow = widgetWindow(window->GetHandle());
    if (!gdkWindow) return std::nullopt;
    int x = 0;
    int y = 0;
    windowOrigin(gdkWindow, &x, &y);
    return wxPoint(x, y);
}

}  // namespace pellora::test
