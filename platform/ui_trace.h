#pragma once
// The UI trace: one JSON line per box, title change and top-level window, when PELLORA_UI_TRACE
// names a file. Off, it does nothing.

#include <string>

#include "platform/message_box.h"

namespace pellora::ui_trace {

/// Appends {"box": text, "caption": ..., "icon": ..., "owner": ...}.
void Box(const BoxRequest& request);
/// Appends {"title": title} (UTF-8).
void Title(const std::string& title);
/// Appends {"window": caption} (UTF-8) for a window about to be shown; when the next window
/// ShownWindow reports has that caption, it is not written a second time.
void Window(const std::string& caption);
/// Appends {"window": caption} for a window that is being shown, unless Window announced it.
void ShownWindow(const std::string& caption);
/// Appends {"event": name, "detail": detail} for other observable steps.
void Event(const std::string& name, const std::string& detail);

/// Appends one line that is already a JSON object (the layout trace's lines).
void Line(const std::string& json);

/// A JSON string literal of the UTF-8 text (quotes included).
std::string JsonQuote(const std::string& utf8);

}  // namespace pellora::ui_trace
