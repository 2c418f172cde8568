#pragma once
// UI trace of where the shown top-level windows and their controls lie on the screen, so that a
// process test can point and click at a control it finds by its label or id.

namespace pellora {

/// From now on writes {"layout": caption, "rect": [x, y, w, h], "controls": [{"id", "label",
/// "value" (text controls, choices and the first rows of lists), "enabled": false (disabled ones
/// only), "rect"}, ...]} for every shown top-level window whose place, controls or values changed,
/// when the toolkit is idle, and once more a moment later with "settled": true, when the toolkit
/// has placed what a layout moved. Rectangles are in screen pixels. A window no longer shown gets
/// {"layout": caption, "shown": false}. Does nothing when the UI trace is off.
void InstallLayoutTrace();

/// Stops what InstallLayoutTrace started.
void RemoveLayoutTrace();

}  // namespace pellora
