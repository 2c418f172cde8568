// 원사이즈보기 of the compose pane with the real viewer maker: the viewer runs modally on the
// slot's file, over the pane's window, and is gone when it closes.
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>

#include "client/compose/mms_image_viewer_factory.h"
#include "client/compose/mms_send_view.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/window/compose/viewer_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

CMMSImageViewDlg* OpenViewer() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* viewer = dynamic_cast<CMMSImageViewDlg*>(window)) return viewer;
    }
    return nullptr;
}

TEST(SendViewViewerTest, ViewOriginalShowsTheSlotsPictureModallyAndDestroysTheViewer) {
    TempFolder folder{"pellora-viewer-pane"};
    const std::string path = folder.Write("big.jpg", JpegOf(900, 600));
    RecordingMessageBoxService boxes;
    ScriptedFileChooser chooser;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(50, 50), wxSize(400, 700));
    auto* pane = new CMMSSendView(frame, wxPoint(0, 0), wxSize(380, 650), boxes, chooser,
                                  MakeMmsImageViewer());
    pane->OnInitialUpdate();
    frame->Show();
    ASSERT_TRUE(PumpUntil("the frame shown", [frame] { return frame->IsShownOnScreen(); }));
    pane->FillSlot(0, path);
    ASSERT_EQ(pane->SlotMenuCommands(0)[1], CMMSSendView::kViewOriginal[0]);

    bool seen = false;
    pane->CallAfter([&] {
        CMMSImageViewDlg* viewer = nullptr;
        EXPECT_TRUE(PumpUntil("the viewer shown", [&] {
            return (viewer = OpenViewer()) && viewer->IsShownOnScreen();
        }));
        ASSERT_NE(viewer, nullptr);
        seen = true;
        EXPECT_TRUE(viewer->IsModal());
        EXPECT_EQ(viewer->GetParent(), nullptr);
        EXPECT_EQ(viewer->GetTitle().utf8_string(), ":::: MMS 이미지보기");
        EXPECT_EQ(viewer->m_strImagePath, path);
        EXPECT_EQ(viewer->m_wndPicture->GetRect().GetSize(), wxSize(900, 600));
        EXPECT_TRUE(viewer->HorizontalBar()->IsShown());
        // Placed over the pane's window.
        const wxRect over = frame->GetScreenRect();
        const wxPoint centre = viewer->GetScreenRect().GetPosition() +
                               wxPoint(viewer->GetSize().x / 2, viewer->GetSize().y / 2);
        EXPECT_TRUE(over.Contains(centre));
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        viewer->HandleWindowEvent(esc);
    });
    // The slot's pop-up as the toolkit builds it (a menu id the toolkit refuses fails the test),
    // and its 원사이즈보기 item chosen.
    wxMenu menu;
    ASSERT_TRUE(pane->FillSlotMenu(0, menu));
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    const int itemId = menu.FindItem(wxString::FromUTF8("원사이즈보기"));
    ASSERT_NE(itemId, wxNOT_FOUND);
    wxCommandEvent choice(wxEVT_MENU, itemId);
    choice.SetEventObject(&menu);
    pane->ProcessWindowEvent(choice);
    EXPECT_TRUE(seen);
    EXPECT_EQ(OpenViewer(), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(DestroyAndWait(frame));
}

}  // namespace
}  // namespace pellora::test
