#pragma once
// What a recipient import works on: the grid's content, the form's members, the box service and
// the view's own steps (reset, exchange with the controls, the import progress bar).

#include <functional>
#include <string>

#include "client/form/main_view_form.h"
#include "client/recipients/grid_model.h"
#include "platform/message_box.h"

namespace pellora {

/// The main view as the imports see it. The callbacks may be empty (nothing happens).
struct ImportTarget {
    /// A target over the grid content, the form and the box service; window owns the boxes.
    ImportTarget(GridModel& g, MainViewForm& f, MessageBoxService& b, OwnerWindow w = {})
        : grid(g), form(f), boxes(b), window(w) {}

    GridModel& grid;                  ///< the recipient grid's content
    MainViewForm& form;               ///< the form's members (lists, range, sheet name, delimiter)
    MessageBoxService& boxes;         ///< shows the imports' boxes
    OwnerWindow window;               ///< window owning the boxes (the view)
    std::function<void()> resetGrid;  ///< the view's ResetGrid
    std::function<void(bool save)> updateData;  ///< true: controls to members; false: back
    std::function<void()> showGrid;             ///< shows the grid's new rows, columns and colours
    std::function<void(int range)> progressRange;  ///< range 0 .. range of the bar 1029
    std::function<void(int value)> progressValue;  ///< position of the bar 1029

    /// Shows a box owned by the view with the caption "알림"; text is UTF-8.
    BoxResult Box(const std::string& text, BoxIcon icon) const;
    /// Runs the view's ResetGrid.
    void ResetGrid() const;
    /// Exchanges the members with the controls.
    void UpdateData(bool save) const;
    /// Shows the grid after an import changed it.
    void ShowGrid() const;
    /// Gives the bar the range 0 .. range and puts it at 0.
    void ProgressRange(int range);
    /// Moves the bar; the control is only touched when the bar visibly moves.
    void Progress(int value);

    int progressRangeNow = 0;  ///< range last given
    int progressShown = 0;     ///< position last shown
};

}  // namespace pellora
