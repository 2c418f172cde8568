#pragma once
// UI trace of top-level windows.

class wxTopLevelWindow;

namespace pellora {

/// Writes {"window": caption} for a top-level window that is being shown.
void TraceShownWindow(const wxTopLevelWindow* window);

/// From now on traces every top-level window as it is shown: frames, dialogs modal and
/// modeless, file choosers; message boxes have lines of their own and are left out. A window
/// announced by ui_trace::Window just before it shows is traced once. A pop-up menu that opens
/// writes {"event": "menu", "detail": its item labels joined by "|"}. Also starts the layout
/// trace (wx_layout_trace.h).
void InstallWindowTrace();

/// Stops what InstallWindowTrace started (before the toolkit ends, and in tests).
void RemoveWindowTrace();

}  // namespace pellora
