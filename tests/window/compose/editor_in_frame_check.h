#pragma once
// The check that an editor opened inside the real main frame docks at its right edge and that
// neither the frame nor the view keeps it once closed.

#include <gtest/gtest.h>

#include "client/shell/main_frame.h"
#include "client/view/pellora2_view.h"
#include "tests/support/wx/event_pump.h"
#include "tests/window/send/view_input.h"

namespace pellora::test {

/// Where one editor stands: the message type that opens it and the frame's and view's pointers.
struct EditorPlaces {
    int typeId = 0;                                 ///< the view's message type radio button
    wxWindow* CMainFrame::*frameSlot = nullptr;     ///< the frame's pointer to the editor
    ViewPopup* CPellora2View::*viewSlot = nullptr;  ///< the view's pointer to the editor
};

/// Opens the Editor of places on view inside frame: it docks at the frame's right edge, and its
/// close box and then the frame's exit each leave both pointers empty and the view on SMS.
template <typename Editor>
void ExpectDocksAndLeavesThePointersOnClose(CMainFrame& frame, CPellora2View& view,
                                            const EditorPlaces& places) {
    PressRadioButton(view, places.typeId);
    auto* editor = dynamic_cast<Editor*>(view.*places.viewSlot);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(frame.*places.frameSlot, static_cast<wxWindow*>(editor));
    const wxRect outer = frame.GetRect();
    EXPECT_EQ(editor->GetPosition(), wxPoint(outer.GetX() + outer.GetWidth(), outer.GetY()));

    editor->Close();
    ASSERT_TRUE(PumpUntil("the editor closed", [&] { return frame.*places.frameSlot == nullptr; }));
    EXPECT_EQ(frame.*places.frameSlot, nullptr);
    EXPECT_EQ(view.*places.viewSlot, nullptr);
    EXPECT_EQ(view.m_nMsgType, 0);

    // The frame's exit closes an open editor through the view.
    PressRadioButton(view, places.typeId);
    ASSERT_NE(frame.*places.frameSlot, nullptr);
    view.CloseEditors();
    EXPECT_EQ(frame.*places.frameSlot, nullptr);
    EXPECT_EQ(view.*places.viewSlot, nullptr);
}

}  // namespace pellora::test
