#pragma once
// The display the window toolkit opened.

#include <string>

namespace pellora {

/// "x11", "wayland" or "none": the kind of display the started toolkit uses.
std::string ToolkitDisplayKind();

/// Writes {"event": "display", "detail": ToolkitDisplayKind()} to the UI trace.
void TraceToolkitDisplay();

}  // namespace pellora
