#pragma once
// Real pointer input on the test display: drags and wheel turns.

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "tests/support/wx/event_pump.h"

namespace pellora::test {

/// Presses the left button at from (screen coordinates), moves the pointer to to in steps and
/// lets go.
inline void DragWithPointer(const wxPoint& from, const wxPoint& to, int steps = 4) {
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    EXPECT_TRUE(Settle());
    sim.MouseDown();
    EXPECT_TRUE(Settle());
    for (int step = 1; step <= steps; ++step) {
        sim.MouseMove(from + (to - from) * step / steps);
        EXPECT_TRUE(Settle());
    }
    sim.MouseUp();
}

/// Turns the wheel under the pointer one notch down (button 5) or up (button 4).
inline void WheelNotch(bool down) {
    const char* argv[] = {"xdotool", "click", down ? "5" : "4", nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS);
}

}  // namespace pellora::test
