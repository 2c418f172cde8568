#pragma once
// Keys that must not close a window.

class wxWindow;

namespace pellora {

/// Makes Enter and Esc do nothing in window and its children; the window then closes only by
/// its buttons or its close box.
void SwallowEnterAndEsc(wxWindow& window);

}  // namespace pellora
