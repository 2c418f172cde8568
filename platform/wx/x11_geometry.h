#pragma once
// Geometry of top-level windows as the X server has it, without the window toolkit's types.

namespace pellora::x11 {

/// A rectangle in screen pixels.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The outer rectangle (the decorations the window manager announces included) of the
/// top-level window xid of width x height pixels on display (an Xlib Display*), from where
/// the server has it on the screen. False when the server does not know the window.
bool OuterRect(void* display, unsigned long xid, int width, int height, ScreenRect& outer);

}  // namespace pellora::x11
