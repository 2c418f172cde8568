#pragma once
// Real pointer and keyboard input on the test display, through xdotool.

#include <string>

#include "layout_trace.h"

namespace pellora::test {

/// Moves the pointer to the middle of rect and clicks the left button (count times).
bool ClickIn(const ScreenRect& rect, int count = 1);
/// Moves the pointer to (x, y) and clicks the left button (count times).
bool ClickAt(int x, int y, int count = 1);
/// Moves the pointer to (x, y).
bool MovePointer(int x, int y);
/// Moves the pointer to (x, y) and turns the wheel notches notches down (up when down is false).
bool WheelAt(int x, int y, bool down, int notches = 1);
/// Types text (UTF-8) into the window under the keyboard focus, all keys at once; each line
/// break as the Return key. Characters the keyboard map lacks (Korean) are first given keys of
/// their own.
bool TypeText(const std::string& text);
/// Whether a top-level window named exactly name is mapped and viewable on the display.
bool WindowViewable(const std::string& name);
/// Gives the keyboard focus to the viewable top-level window named exactly name (the keys sent
/// after it go there); false when there is none.
bool FocusWindow(const std::string& name);
/// Asks the viewable top-level window whose name holds namePart to close, as a window manager
/// does when its close box is clicked (the WM_DELETE_WINDOW message); false when there is no
/// such window or the display took no request.
bool RequestClose(const std::string& namePart);
/// Presses and releases keys, e.g. "Return", "Escape", "Down".
bool PressKey(const std::string& key);

}  // namespace pellora::test
