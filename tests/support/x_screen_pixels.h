#pragma once
// The pixels of a rectangle of the screen as the X server shows them, read on a connection of
// the caller's own.

#include <string>
#include <vector>

namespace pellora::test {

/// The pixels of the rectangle (x, y, width, height) of the root window of display (":N"; empty
/// for $DISPLAY), row by row, three bytes a pixel: red, green, blue. Empty when the display
/// refuses the connection or the server has no 24-bit image of that rectangle.
std::vector<unsigned char> ScreenPixels(int x, int y, int width, int height,
                                        const std::string& display = "");

}  // namespace pellora::test
