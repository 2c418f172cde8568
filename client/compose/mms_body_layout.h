#pragma once
// How the compose pane's body edit grows with its text and keeps the caret in view.

#include <optional>

namespace pellora {

/// Geometry of the body edit in the pane (pixels).
inline constexpr int kMmsBodyTop = 444;
inline constexpr int kMmsBodyWidth = 173;
inline constexpr int kMmsBodyHeight = 560;
/// The line height the rules were drawn for; the edit's own font gives the real one.
inline constexpr int kMmsLineHeight = 16;
inline constexpr int kMmsPaneHeight = 1004;
/// The edit's height while a paste runs: no line of the pasted text is refused.
inline constexpr int kMmsPasteHeight = 32032;

/// The pane's new scroll position for scroll position y and caret line (from 0) of lines
/// lineHeight pixels high, moving down by step (48 after a change, 32 for an arrow key);
/// nullopt when it stays.
std::optional<int> MmsCaretScroll(int y, int caretLine, int step, int lineHeight = kMmsLineHeight);

/// The edit's height and the pane's scrollable height for a text of lines lines of lineHeight
/// pixels: the lines and two more, the pane down to the edit's bottom. nullopt while that is no
/// taller than the first height, 560 (34 lines and more of 16 pixels grow it); the edit then
/// keeps the height it was last given.
struct MmsBodyHeights {
    int edit = 0;
    int pane = 0;
};
std::optional<MmsBodyHeights> MmsBodyGrowth(int lines, int lineHeight = kMmsLineHeight);

}  // namespace pellora
