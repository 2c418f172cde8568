#pragma once
// The geometry of a pane of the MMS saved box: three pictures above a content edit.

namespace pellora {

/// Pane size and place of its controls (pixels).
inline constexpr int kMmsMsgPaneWidth = 190;
inline constexpr int kMmsMsgPaneHeight = 410;
inline constexpr int kMmsMsgPictureStep = 148;
inline constexpr int kMmsMsgEditTop = 444;
inline constexpr int kMmsMsgEditWidth = 173;
/// The scroll total and the edit's bottom before any page is shown.
inline constexpr int kMmsMsgPaneFirstTotal = 1000;

/// The content edit's height and the pane's scroll total for a shown text.
struct MmsMsgPaneHeights {
    int edit = 0;
    int total = 0;
};

/// For a body of lines lines: 16 lines + 460 for both; for an empty body an edit of 560 and a
/// total of 1004. Line counts below 1 count as 1.
constexpr MmsMsgPaneHeights MmsMsgPaneHeightsFor(bool bodyEmpty, int lines) {
    if (bodyEmpty) return {560, 1004};
    const int height = 16 * (lines < 1 ? 1 : lines) + 460;
    return {height, height};
}

}  // namespace pellora
