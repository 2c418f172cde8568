#pragma once
// One rule for the colours of texts under any theme: a text drawn on a background the program
// sets takes the program's text colour; a text on the theme's background keeps the theme's.

class wxWindow;

namespace pellora {

/// Gives every control inside window (window itself included, other top-level windows left
/// out) whose text stands on a background the program set, and whose text colour the program
/// did not set, the program's dark text (light text on a dark background), so that a theme's
/// own text colour (light grey under a dark theme) never meets the program's white. Labels,
/// check boxes, radio buttons and group boxes stand on the background of their nearest
/// window with one of its own; edits and buttons only on their own. Call it once the window's
/// controls are made, and again for controls made later.
void UseReadableLabels(wxWindow& window);

}  // namespace pellora
