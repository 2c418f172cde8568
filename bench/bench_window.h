#pragma once
// The main job in the real main view under a display: how long the window's event loop stops.

namespace pellora::bench {

/// In a real main frame logged in to its own simulator: the client's first .xlsx imports
/// (repeats of them, against the headless import), then the .xlsx import and the text import
/// of rows recipients through the view's buttons and the real open-file dialog, the preview of
/// the text import and its send to the simulator; one line per stage with its longest
/// event-loop gap. Returns the exit status (0 when every stage worked and met its targets).
int RunWindow(int rows, int repeats, int argc, char** argv);

}  // namespace pellora::bench
