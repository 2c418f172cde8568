#pragma once
// UI trace of top-level windows.

class wxTopLevelWindow;

namespace pellora {

/// Writes {"window": caption} for a top-level window that is being shown.
void TraceShownWindow(const wxTopLevelWindow* window);

}  // namespace pellora
