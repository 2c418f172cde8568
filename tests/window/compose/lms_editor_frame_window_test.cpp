// The LMS editor opened from the main view inside the real main frame: docking and the
// frame's pointer.
#include <gtest/gtest.h>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/lms_editor_factory.h"
#include "client/shell/main_frame.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "tests/window/compose/editor_in_frame_check.h"
#include "tests/window/send/frame_view_fixture.h"

namespace pellora::test {
namespace {

class LmsEditorInFrame : public MainViewInFrame {
  protected:
    MainViewServices ViewServices(CMainFrame& f) override {
        MainViewServices viewServices;
        viewServices.lmsEditor = MakeLmsEditorFactory(f.Boxes());
        return viewServices;
    }
};

TEST_F(LmsEditorInFrame, DocksAtTheRightEdgeAndLeavesTheFramesPointerOnClose) {
    ExpectDocksAndLeavesThePointersOnClose<CLMSEditDlg>(
        *frame, *view,
        {view_id::kTypeLms, &CMainFrame::m_pLMSEditDlg, &CPellora2View::m_pLMSEditDlg});
}

}  // namespace
}  // namespace pellora::test
