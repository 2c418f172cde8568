#pragma once
// The main frame's accelerator keys: editing and pane keys that no window of the main window
// carries out.

class wxKeyEvent;

namespace pellora {

/// Whether the key is one of the frame's accelerators: Ctrl+Z, Alt+Backspace, Ctrl+X,
/// Shift+Delete, Ctrl+C, Ctrl+Insert, Ctrl+V, Shift+Insert, F6 and Shift+F6.
bool IsFrameAcceleratorKey(const wxKeyEvent& event);

/// Whether the key is Ctrl+V or Ctrl+C, which the main view passes to two of its controls.
bool IsPasteOrCopyKey(const wxKeyEvent& event);

}  // namespace pellora
