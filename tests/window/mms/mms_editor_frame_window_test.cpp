// The MMS editor opened from the main view inside the real main frame: docking, the frame's
// pointer and closing at exit.
#include <gtest/gtest.h>

#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_editor_factory.h"
#include "client/send/main_view_ids.h"
#include "client/send/pellora2_view.h"
#include "client/shell/main_frame.h"
#include "tests/window/mainview/frame_view_fixture.h"
#include "tests/window/mainview/view_input.h"

namespace pellora::test {
namespace {

class MmsEditorInFrame : public MainViewInFrame {
  protected:
    MainViewServices ViewServices(CMainFrame& f) override {
        MainViewServices viewServices;
        viewServices.mmsEditor = MakeMmsEditorFactory(f.Boxes());
        return viewServices;
    }
    void ChooseMms() { PressRadioButton(*view, view_id::kTypeMms); }
};

TEST_F(MmsEditorInFrame, DocksAtTheRightEdgeAndLeavesTheFramesPointerOnClose) {
    ChooseMms();
    auto* editor = dynamic_cast<CMMSEditDlg*>(view->m_pMMSEditDlg);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(frame->m_pMMSEditDlg, static_cast<wxWindow*>(editor));
    const wxRect outer = frame->GetRect();
    EXPECT_EQ(editor->GetPosition(), wxPoint(outer.GetX() + outer.GetWidth(), outer.GetY()));

    editor->Close();
    PumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(frame->m_pMMSEditDlg, nullptr);
    EXPECT_EQ(view->m_pMMSEditDlg, nullptr);
    EXPECT_EQ(view->m_nMsgType, 0);

    // The frame's exit closes an open editor through the view.
    ChooseMms();
    ASSERT_NE(frame->m_pMMSEditDlg, nullptr);
    view->CloseEditors();
    EXPECT_EQ(frame->m_pMMSEditDlg, nullptr);
    EXPECT_EQ(view->m_pMMSEditDlg, nullptr);
}

}  // namespace
}  // namespace pellora::test
