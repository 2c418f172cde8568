#pragma once
// Draws the web views again when a dialog that lay over them closes: the browser engine does
// not always redraw what a closed dialog uncovered.

class wxWindow;

namespace pellora {

/// From now on, each time a top-level dialog is hidden or destroyed, view is drawn again as
/// soon as the toolkit is idle, until view is destroyed.
void RepaintWhenDialogsClose(wxWindow* view);

}  // namespace pellora
