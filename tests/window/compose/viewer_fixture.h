#pragma once
// Picture files and a viewer that tests open without a modal run.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "client/compose/mms_image_view_dlg.h"
#include "client/compose/picture_statics.h"
#include "client/widgets/size_grip_bar.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"
#include "tests/window/compose/mms_editor_fixture.h"
#include "tests/window/compose/picture_samples.h"

namespace pellora::test {

/// Client size of template 297: 205 x 126 dialog units of 2 pixels.
inline constexpr int kTemplateWidth = 410;
inline constexpr int kTemplateHeight = 252;

/// Runs check while the dialog runs modally (from the modal loop), then closes it; the modal
/// result.
inline int RunModalWith(wxDialog& dialog, const std::function<void()>& check) {
    dialog.CallAfter([&dialog, check] {
        EXPECT_TRUE(PumpUntil("the dialog shown", [&dialog] { return dialog.IsShownOnScreen(); }));
        check();
        if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    return dialog.ShowModal();
}

class ViewerFixture : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(viewer)); }
    /// A JPEG of the given size in the test folder.
    std::string Jpeg(int width, int height) {
        return folder.Write("p" + std::to_string(width) + "x" + std::to_string(height) + ".jpg",
                            JpegOf(width, height));
    }
    /// Opens a viewer on path without a modal run and waits until it is on screen.
    CMMSImageViewDlg* Open(const std::string& path) {
        viewer = new CMMSImageViewDlg(nullptr);
        viewer->SetImagePath(path);
        viewer->OnInitDialog();
        viewer->Show();
        EXPECT_TRUE(WaitShown(viewer));
        return viewer;
    }
    /// Waits until the window has the size (the toolkit applies sizes asynchronously).
    bool SizeBecomes(const wxSize& size) {
        return PumpUntil("the viewer's new size", [&] { return viewer->GetSize() == size; });
    }
    bool GripShown() const { return viewer->SizeGrip() && viewer->SizeGrip()->IsShown(); }

    TempFolder folder{"pellora-viewer"};
    CMMSImageViewDlg* viewer = nullptr;
};

}  // namespace pellora::test
