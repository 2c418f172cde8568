#pragma once
// Where top-level windows really are on the screen, and moving them there: a window manager
// may have placed a window elsewhere than it was asked to, and the toolkit's own idea of a
// place follows the server only loosely.

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

namespace pellora {

/// The outer rectangle of a top-level window (its decorations included) in screen pixels, as
/// the display server has it once the window is mapped; the toolkit's idea of it before that
/// and on a display that is not X11.
wxRect OuterScreenRect(const wxTopLevelWindow& window);

/// Whether a shown top-level window is on the screen: mapped on an X11 display (a window
/// manager can hold a shown window back until it has announced its decorations), shown on any
/// other. Screen positions inside a window that is not are unknown.
bool OnScreen(const wxTopLevelWindow& window);

/// OuterScreenRect of the top-level window that holds window (itself, when it is one); the
/// window's own screen rectangle when no top-level window holds it.
wxRect TopLevelScreenRect(const wxWindow& window);

/// Moves window so that its outer top-left corner (decorations included) lies at corner, also
/// when the toolkit believes it lies there already.
void MoveOuterTo(wxTopLevelWindow& window, const wxPoint& corner);

}  // namespace pellora
