#pragma once
// The compose pane's scroll steps: a scroll view's default page and line steps and what one turn
// of the mouse wheel moves.

namespace pellora {

/// The default page step of a scrollable height: a tenth of it (at least 1 pixel).
int MmsPanePageStep(int scrollHeight);
/// The default line step: a tenth of the page step (at least 1 pixel).
int MmsPaneLineStep(int scrollHeight);
/// Pixels the pane moves for lines wheel lines (the wheel's notches times the desktop's lines
/// per notch; positive moves up): the line step per line, at most one page.
int MmsPaneWheelScroll(int lines, int scrollHeight);

}  // namespace pellora
