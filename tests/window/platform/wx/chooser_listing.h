#pragma once
// Opens the real open-file dialog on a folder and reads what it shows: the names its list
// holds under the first file type, the texts of its rows and the labels of its buttons.

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/chosen_folder.h"
#include "platform/wx/wx_file_chooser.h"
#include "tests/support/wx/toolkit_widgets.h"

namespace pellora::test {

/// What the dialog showed.
struct ChooserView {
    std::vector<std::string> names;    ///< listed, sorted
    std::vector<std::string> buttons;  ///< shown button labels, sorted
    /// Every listed row's texts (name first, then what the other columns show).
    std::vector<std::vector<std::string>> rows;
};

/// Shows the dialog with filter (its patterns matched as patternCase says) in folder; once its list
/// holds every name of awaited (or the dialog was left open for about 20 seconds, which fails the
/// test), reads it and cancels it.
inline ChooserView ShowChooserOn(const std::string& folder, const std::string& filter,
                                 const std::vector<std::string>& awaited,
                                 PatternCase patternCase = PatternCase::Blind) {
    ChooserView view;
    int ticks = 0;
    constexpr int kGiveUpTicks = 400;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        void* chooser = toolkit::ShownChooser();
        if (chooser == nullptr) return;
        std::vector<std::string> names = toolkit::ListedNames(chooser);
        std::sort(names.begin(), names.end());
        const bool all = std::all_of(awaited.begin(), awaited.end(), [&](const std::string& n) {
            return std::binary_search(names.begin(), names.end(), n);
        });
        if (!all && ++ticks < kGiveUpTicks) return;
        if (!all) ADD_FAILURE() << "the dialog never listed every awaited name";
        timer.Stop();
        view.names = std::move(names);
        view.rows = toolkit::ListedRows(chooser);
        view.buttons = toolkit::ShownButtonLabels(chooser);
        std::sort(view.buttons.begin(), view.buttons.end());
        toolkit::Cancel(chooser);
    });
    timer.Start(50);
    chosen_folder::Remember(folder + "/any");
    FileOpenRequest request;
    request.title = "열기";
    request.filter = filter;
    request.patternCase = patternCase;
    WxFileChooser chooser;
    EXPECT_FALSE(chooser.Open(request).has_value());
    timer.Stop();
    chosen_folder::Forget();
    return view;
}

}  // namespace pellora::test
