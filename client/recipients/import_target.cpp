/*
 * Forwards to the view's optional callbacks, each skipped when empty, shows message boxes owned by
 * the view, and thins progress updates so small forward moves do not touch the bar.
 */
#include "client/recipients/import_target.h"

#include <algorithm>

namespace pellora {

BoxResult ImportTarget::Box(const std::string& text, BoxIcon icon) const {
    BoxRequest box;
    box.text = text;
    box.icon = icon;
    box.owner = "view";
    box.window = window;
    return boxes.Show(box);
}

void ImportTarget::ResetGrid() const {
    if (resetGrid) resetGrid();
}

void ImportTarget::UpdateData(bool save) const {
    if (updateData) updateData(save);
}

void ImportTarget::ShowGrid() const {
    if (showGrid) showGrid();
}

void ImportTarget::ProgressRange(int range) {
    // A negative range becomes 0, so every later value clamps to 0.
    progressRangeNow = std::max(range, 0);
    progressShown = 0;
    if (progressRange) progressRange(progressRangeNow);
    if (progressValue) progressValue(0);
}

void ImportTarget::Progress(int value) {
    value = std::clamp(value, 0, progressRangeNow);
    if (value == progressShown) return;
    // Steps of at least 1/200 of the range are shown, and always the end and the return to 0.
    const int step = std::max(progressRangeNow / 200, 1);
    if (value != 0 && value != progressRangeNow && value > progressShown &&
        value - progressShown < step) {
        return;
    }
    progressShown = value;
    if (progressValue) progressValue(value);
}

}  // namespace pellora
