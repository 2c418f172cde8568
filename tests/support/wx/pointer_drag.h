#pragma once
// A drag with the display's real pointer.

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>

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

}  // namespace pellora::test
