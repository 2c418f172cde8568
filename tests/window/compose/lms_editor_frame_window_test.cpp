// The LMS editor opened from the main view inside the real main frame: docking and the
// frame's pointer.
#include <gtest/gtest.h>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/lms_editor_factory.h"
#include "client/send/main_view_ids.h"
#include "client/send/pellora2_view.h"
#include "client/shell/main_frame.h"
#include "tests/window/mainview/frame_view_fixture.h"
#include "tests/window/mainview/view_input.h"

namespace pellora::test {
namespace {

class LmsEditorInFrame : public MainViewInFrame {
  protected:
    MainViewServices ViewServices(CMainFrame& f) override {
        MainViewServices viewServices;
        viewServices.lmsEditor = MakeLmsEditorFactory(f.Boxes());
        return viewServices;
    }
    void ChooseLms() { PressRadioButton(*view, view_id::kTypeLms); }
};

TEST_F(LmsEditorInFrame, DocksAtTheRightEdgeAndLeavesTheFramesPointerOnClose) {
    ChooseLms();
    auto* editor = dynamic_cast<CLMSEditDlg*>(view->m_pLMSEditDlg);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(frame->m_pLMSEditDlg, static_cast<wxWindow*>(editor));
    const wxRect outer = frame->GetRect();
    EXPECT_EQ(editor->GetPosition(), wxPoint(outer.GetX() + outer.GetWidth(), outer.GetY()));

    editor->Close();
    PumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(frame->m_pLMSEditDlg, nullptr);
    EXPECT_EQ(view->m_pLMSEditDlg, nullptr);
    EXPECT_EQ(view->m_nMsgType, 0);

    // The frame's exit closes an open editor through the view.
    ChooseLms();
    ASSERT_NE(frame->m_pLMSEditDlg, nullptr);
    view->CloseEditors();
    EXPECT_EQ(frame->m_pLMSEditDlg, nullptr);
    EXPECT_EQ(view->m_pLMSEditDlg, nullptr);
}

}  // namespace
}  // namespace pellora::test
