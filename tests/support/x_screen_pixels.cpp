/*
 * Reads a rectangle of the root window over a new XCB connection and repacks the reply as RGB
 * triples. A Z-pixmap image of the whole plane mask is requested. Only a depth-24 reply is used:
 * its four-byte pixels are read blue, green, red and the fourth byte is dropped. The connection is
 * closed whether or not the request worked.
 */
#include "tests/support/x_screen_pixels.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace pellora::test {

std::vector<unsigned char> ScreenPixels(int x, int y, int width, int height,
                                        const std::string& display) {
    std::vector<unsigned char> out;
    // A zero or negative size returns before any connection is made.
    if (width <= 0 || height <= 0) return out;
    xcb_connection_t* c = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u),
            nullptr);
        if (image != nullptr && image->depth == 24) {
            // 32 bits a pixel, blue first.
            const std::uint8_t* data = xcb_get_image_data(image);
            const int length = xcb_get_image_data_length(image);
            // The i + 3 < length test stops at the last whole pixel, so a trailing partial pixel
            // is ignored.
            for (int i = 0; i + 3 < length; i += 4) {
                out.push_back(data[i + 2]);
                out.push_back(data[i + 1]);
                out.push_back(data[i]);
            }
        }
        // This also runs when the reply is null or of another depth; free of a null pointer does
        // nothing.
        std::free(image);
    }
    xcb_disconnect(c);
    return out;
}

}  // namespace pellora::test
