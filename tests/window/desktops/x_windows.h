#pragma once
// The top-level windows of a display as its X server has them: found by their UTF-8 names,
// with the outer rectangle (the decorations the window manager announces included).

#include <optional>
#include <string>

#include "layout_trace.h"

namespace pellora::test {

/// Where the server has one top-level client window.
struct XPlace {
    unsigned window = 0;  ///< the client's own window
    ScreenRect client;    ///< its area on the screen
    ScreenRect outer;     ///< with the decorations the window manager announces
    int top = 0;          ///< the height of the decorations above the client area
    ScreenRect frame;     ///< the root's child that holds it (a frame, or the window itself)
};

/// The viewable top-level client window of the display named by $DISPLAY whose name
/// (_NET_WM_NAME) holds part; nullopt when there is none.
std::optional<XPlace> FindXWindow(const std::string& part);

}  // namespace pellora::test
