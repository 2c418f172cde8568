// The MMS editor opened from the main view inside the real main frame: docking, the frame's
// pointer and closing at exit.
#include <gtest/gtest.h>

#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_editor_factory.h"
#include "client/shell/main_frame.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "tests/window/compose/editor_in_frame_check.h"
#include "tests/window/send/frame_view_fixture.h"

namespace pellora::test {
namespace {

class MmsEditorInFrame : public MainViewInFrame {
  protected:
    MainViewServices ViewServices(CMainFrame& f) override {
        MainViewServices viewServices;
        viewServices.mmsEditor = MakeMmsEditorFactory(f.Boxes(), RealChooser());
        return viewServices;
    }
};

TEST_F(MmsEditorInFrame, DocksAtTheRightEdgeAndLeavesTheFramesPointerOnClose) {
    ExpectDocksAndLeavesThePointersOnClose<CMMSEditDlg>(
        *frame, *view,
        {view_id::kTypeMms, &CMainFrame::m_pMMSEditDlg, &CPellora2View::m_pMMSEditDlg});
}

}  // namespace
}  // namespace pellora::test
