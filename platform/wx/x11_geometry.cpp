/*
 * Finds where a top-level window's outer frame lies on the screen from the X server alone. The
 * client area's top-left corner is translated into root-window coordinates, then widened by the
 * four decoration widths the window manager publishes in _NET_FRAME_EXTENTS. Without that property
 * the extents stay zero and the outer rectangle is the client area at its screen position.
 */
#include "platform/wx/x11_geometry.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pellora::x11 {
namespace {

/// The decoration widths the window manager announces: left, right, top, bottom.
struct Extents {
    long left = 0, right = 0, top = 0, bottom = 0;
};

Extents FrameExtents(Display* display, ::Window window) {
    Extents extents;
    // True asks only for an existing atom; 0 means nothing ever interned the name, so no extents
    // were announced.
    const Atom name = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (name == 0) return extents;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Only a property of exactly four 32-bit cardinals is taken; anything else leaves all widths
    // at zero.
    if (XGetWindowProperty(display, window, name, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && type == XA_CARDINAL && format == 32 && count == 4) {
        // Format 32 properties come as longs, whatever their size.
        const long* values = reinterpret_cast<const long*>(data);
        extents = {values[0], values[1], values[2], values[3]};
    }
    // Freed whenever the server returned data, also when its shape was rejected.
    if (data != nullptr) XFree(data);
    return extents;
}

}  // namespace

bool OuterRect(void* display, unsigned long xid, int width, int height, ScreenRect& outer) {
    auto* server = static_cast<Display*>(display);
    const ::Window window = xid;
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // A zero return reports false and leaves outer untouched.
    if (!XTranslateCoordinates(server, window, DefaultRootWindow(server), 0, 0, &x, &y, &child))
        return false;
    const Extents extents = FrameExtents(server, window);
    // With the client at (100, 50), 800 x 600, and extents 1, 1, 28, 1 the outer rectangle is (99,
    // 22), 802 x 629.
    outer.x = x - static_cast<int>(extents.left);
    outer.y = y - static_cast<int>(extents.top);
    outer.width = width + static_cast<int>(extents.left + extents.right);
    outer.height = height + static_cast<int>(extents.top + extents.bottom);
    return true;
}

}  // namespace pellora::x11
