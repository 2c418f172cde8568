#pragma once
// The scroll steps of a pane that scrolls in pixels: a scroll view's default page and line steps
// and what one turn of the mouse wheel moves.

namespace pellora {

/// The default page step of a scrollable height: a tenth of it (at least 1 pixel).
int PanePageStep(int scrollHeight);
/// The default line step: a tenth of the page step (at least 1 pixel).
int PaneLineStep(int scrollHeight);
/// Pixels the pane moves for lines wheel lines (the wheel's notches times the desktop's lines
/// per notch; positive moves up): the line step per line, at most one page.
int PaneWheelScroll(int lines, int scrollHeight);

}  // namespace pellora
