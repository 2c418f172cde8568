// The MMS image viewer on real windows: window size by picture size, scroll bars and the grip,
// scrolling, size limits, a playing GIF, a missing file and the keys that close it.
#include <wx/scrolbar.h>

#include "tests/support/compose/gif_builder.h"
#include "tests/window/compose/viewer_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

// Each case opens a JPEG and checks the window size, the picture control's place, size and centre
// pixel, which bars and grip show, and how far the bars reach. The window doubles to twice the
// template only when the picture exceeds twice the template in both directions: the 1000x700 case
// grows, while the exactly-twice case and the wide-only cases keep the template size.
TEST_F(ViewerFixture, WindowSizeBarsAndGripFollowThePictureSize) {
    struct Case {
        const char* name;
        int width, height;
        wxSize window;  // outer size (the test display has no window manager: no frame)
        bool hBar, vBar, grip;
    } cases[] = {
        {"smaller than the template",
         100,
         80,
         {kTemplateWidth, kTemplateHeight},
         false,
         false,
         true},
        {"more than twice both ways",
         1000,
         700,
         {2 * kTemplateWidth, 2 * kTemplateHeight},
         true,
         true,
         false},
        {"more than twice as wide only",
         1000,
         300,
         {kTemplateWidth, kTemplateHeight},
         true,
         true,
         false},
        {"wide only, fitting in height with its bar",
         1000,
         200,
         {kTemplateWidth, kTemplateHeight},
         true,
         false,
         false},
        {"exactly twice both ways is not enlarged",
         2 * kTemplateWidth,
         2 * kTemplateHeight,
         {kTemplateWidth, kTemplateHeight},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Jpeg(c.width, c.height));
        // The streamed size is printed only when the expectation fails, so a wrong case shows the
        // size it got.
        EXPECT_TRUE(SizeBecomes(c.window)) << viewer->GetSize().x << "x" << viewer->GetSize().y;
        EXPECT_EQ(viewer->m_rcTemplateClient.GetSize(), wxSize(kTemplateWidth, kTemplateHeight));
        EXPECT_EQ(viewer->m_sizeImage, (PictureSize{c.width, c.height}));
        CPictureStatic3* picture = viewer->m_wndPicture;
        EXPECT_EQ(viewer->FindWindow(CMMSImageViewDlg::kPictureId), picture);
        EXPECT_EQ(picture->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(picture->GetRect().GetSize(), wxSize(c.width, c.height));
        EXPECT_TRUE(Near(picture->CanvasPixel(c.width / 2, c.height / 2), 200, 40, 40));
        EXPECT_EQ(viewer->HorizontalBar()->IsShown(), c.hBar);
        EXPECT_EQ(viewer->VerticalBar()->IsShown(), c.vBar);
        EXPECT_EQ(GripShown(), c.grip);
        // The bars reach the rest of the picture, all but less than one unit.
        const wxSize area = viewer->ContentArea()->GetSize();
        const ScrollUnits& units = viewer->Units();
        // Horizontal units are 8 pixels and vertical ones 4, so up to 7 and 3 pixels may stay
        // hidden at the far end. For a 1000-pixel picture in a 300-pixel area, 300 + max × 8 >=
        // 993 needs an HScrollMax of at least 87.
        EXPECT_GE(area.x + units.HScrollMax() * 8, c.width - 7);
        EXPECT_GE(area.y + units.VScrollMax() * 4, c.height - 3);
        // Positions run from 0 to the maximum inclusive, so each bar's range is one more than its
        // maximum.
        EXPECT_EQ(viewer->HorizontalBar()->GetRange(), units.HScrollMax() + 1);
        EXPECT_EQ(viewer->VerticalBar()->GetRange(), units.VScrollMax() + 1);
        if (c.grip) {
            const wxSize client = viewer->GetClientSize();
            const wxRect grip = viewer->SizeGrip()->GetRect();
            // wxRect's bottom-right corner is inclusive, so the grip ends on the client area's
            // last pixel in both directions.
            EXPECT_EQ(grip.GetBottomRight(), wxPoint(client.x - 1, client.y - 1));
            EXPECT_EQ(grip.GetSize(), viewer->ScrollBarSize());
        }
        // Each case builds its own viewer; the pointer is cleared once its window is destroyed, so
        // it never names a dead window.
        EXPECT_TRUE(DestroyAndWait(viewer));
        viewer = nullptr;
    }
}

TEST_F(ViewerFixture, ScrollBarsMoveThePictureAndAResizeShowsItsOriginAgain) {
    Open(Jpeg(1000, 700));
    ASSERT_TRUE(SizeBecomes(wxSize(2 * kTemplateWidth, 2 * kTemplateHeight)));
    CPictureStatic3* picture = viewer->m_wndPicture;
    wxScrollBar* vBar = viewer->VerticalBar();
    wxScrollBar* hBar = viewer->HorizontalBar();
    const ScrollUnits& units = viewer->Units();
    // These margins keep the single line step and the 8-unit page step below from meeting the end
    // of the range, so their exact offsets can be checked.
    ASSERT_GT(units.VScrollMax(), 1);
    ASSERT_GT(units.HScrollMax(), 8);

    // Events as the bars send them.
    auto send = [](wxScrollBar* bar, wxEventType type, int pos) {
        // The event carries the bar's id, position and orientation and has the bar as its object.
        // HandleWindowEvent dispatches it at once, so its effect can be checked on the very next
        // line.
        wxScrollEvent event(type, bar->GetId(), pos, bar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
        event.SetEventObject(bar);
        bar->HandleWindowEvent(event);
    };
    send(vBar, wxEVT_SCROLL_LINEDOWN, 1);
    // One vertical line is one 4-pixel unit: the picture moves up 4 pixels and the thumb follows
    // to 1.
    EXPECT_EQ(picture->GetPosition(), wxPoint(0, -4));
    EXPECT_EQ(vBar->GetThumbPosition(), 1);
    send(vBar, wxEVT_SCROLL_PAGEDOWN, 0);  // the whole hidden height at once
    EXPECT_EQ(units.VScrollPos(), units.VScrollMax());
    // The picture's vertical offset is the scroll position times 4, negated.
    EXPECT_EQ(picture->GetPosition(), wxPoint(0, -4 * units.VScrollMax()));
    send(hBar, wxEVT_SCROLL_PAGEDOWN, 0);  // 8 units across
    // A horizontal page of 8 units at 8 pixels each shifts the picture 64 pixels left, while the
    // vertical offset stays where it was.
    EXPECT_EQ(picture->GetPosition(), wxPoint(-64, -4 * units.VScrollMax()));
    EXPECT_EQ(hBar->GetThumbPosition(), 8);
    send(hBar, wxEVT_SCROLL_THUMBTRACK, 20);
    // Dragging the thumb moves the picture while it is dragged: position 20 is 20 × 8 = 160
    // pixels.
    EXPECT_EQ(picture->GetPosition().x, -160);
    send(hBar, wxEVT_SCROLL_THUMBRELEASE, 20);
    // Bottom on the horizontal bar jumps to its last position, HScrollMax, whatever the thumb held
    // before.
    send(hBar, wxEVT_SCROLL_BOTTOM, 0);
    EXPECT_EQ(picture->GetPosition().x, -8 * units.HScrollMax());
    EXPECT_EQ(hBar->GetThumbPosition(), units.HScrollMax());
    // The picture's bottom-right corner is in view now.
    const wxSize area = viewer->ContentArea()->GetSize();
    // Less than one unit of the picture may remain beyond the area's right and bottom edges.
    EXPECT_LE(picture->GetRect().GetRight(), area.x + 7);
    EXPECT_LE(picture->GetRect().GetBottom(), area.y + 3);

    // A resize shows the picture from its top-left corner again, thumbs at 0.
    viewer->SetSize(700, 450);
    ASSERT_TRUE(SizeBecomes(wxSize(700, 450)));
    // The return to the origin is waited for by pumping events rather than checked straight after
    // the resize.
    EXPECT_TRUE(PumpUntil("the picture at the corner",
                          [&] { return picture->GetPosition() == wxPoint(0, 0); }));
    EXPECT_EQ(units.HScrollPos(), 0);
    EXPECT_EQ(units.VScrollPos(), 0);
    EXPECT_EQ(hBar->GetThumbPosition(), 0);
    EXPECT_EQ(vBar->GetThumbPosition(), 0);
    EXPECT_EQ(hBar->GetRange(), units.HScrollMax() + 1);
}

TEST_F(ViewerFixture, SizeLimitsAreTheTemplateAndThePictureWithItsBars) {
    struct Case {
        const char* name;
        int width, height;
        bool loads;
    } cases[] = {
        {"large", 1000, 700, true},
        {"wide", 1000, 300, true},
        {"small: the maximum is not below the minimum", 100, 80, true},
        {"missing file: no maximum", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.loads ? Jpeg(c.width, c.height) : folder.File("missing.jpg"));
        const wxSize minimum(kTemplateWidth, kTemplateHeight);
        // The minimum is the template size in every case, including the one whose file is missing.
        EXPECT_EQ(viewer->GetMinSize(), minimum);
        const wxSize bars = viewer->ScrollBarSize();
        // The maximum is the picture plus one bar thickness each way, but never below the minimum.
        // For 100x80, std::max picks the template size in both directions. With no picture there
        // is no maximum.
        const wxSize maximum = c.loads ? wxSize(std::max(c.width + bars.x, minimum.x),
                                                std::max(c.height + bars.y, minimum.y))
                                       : wxDefaultSize;
        EXPECT_EQ(viewer->GetMaxSize(), maximum);
        // Resizing never leaves the limits.
        viewer->SetSize(5000, 5000);
        // With no maximum, the 5000x5000 request gets no size check; only the event queue has to
        // settle.
        EXPECT_TRUE(Settle());
        if (c.loads) {
            EXPECT_TRUE(SizeBecomes(maximum));
        }
        viewer->SetSize(50, 50);
        // A request far below the template is raised back up to the minimum.
        EXPECT_TRUE(SizeBecomes(minimum));
        EXPECT_TRUE(DestroyAndWait(viewer));
        viewer = nullptr;
    }
}

TEST_F(ViewerFixture, AMissingOrBrokenFileLeavesTheTemplateSizeAndAnEmptyControl) {
    // The file exists but holds 3000 copies of one byte and no picture.
    const std::string broken = folder.Write("broken.jpg", std::string(3000, '\x5A'));
    // A missing file, a file that cannot be decoded and an empty path must all end in the same
    // state.
    for (const std::string& path : {folder.File("missing.jpg"), broken, std::string()}) {
        SCOPED_TRACE(path);
        Open(path);
        EXPECT_EQ(viewer->GetSize(), wxSize(kTemplateWidth, kTemplateHeight));
        EXPECT_EQ(viewer->m_sizeImage, PictureSize{});
        CPictureStatic3* picture = viewer->m_wndPicture;
        EXPECT_FALSE(picture->IsReady());
        // The control keeps its template rectangle at the origin, two pixels shorter than the
        // template's height.
        EXPECT_EQ(picture->GetRect(), wxRect(0, 0, kTemplateWidth, kTemplateHeight - 2));
        // The scroll state is that of the control's template size: everything fits.
        EXPECT_EQ(viewer->Units().ContentWidth(), kTemplateWidth);
        EXPECT_EQ(viewer->Units().ContentHeight(), kTemplateHeight - 2);
        EXPECT_FALSE(viewer->HorizontalBar()->IsShown());
        EXPECT_FALSE(viewer->VerticalBar()->IsShown());
        // Nothing needs scrolling and no bar shows, so the grip is shown, as in the small-picture
        // case.
        EXPECT_TRUE(GripShown());
        EXPECT_TRUE(DestroyAndWait(viewer));
        viewer = nullptr;
    }
}

TEST_F(ViewerFixture, AGifPlaysInTheModalViewerAndStopsWhenItCloses) {
    std::vector<TestGifFrame> frames(3);
    for (int i = 0; i < 3; ++i) {
        frames[i].width = 40;
        frames[i].height = 30;
        // Each frame fills all 40 × 30 pixels with its own value, i + 1, so consecutive frames
        // differ.
        frames[i].pixels.assign(40 * 30, i + 1);
        frames[i].delay = 2;  // below 5: 100 ms each
    }
    const std::string path = folder.Write("moving.gif", TestGif(40, 30, frames));
    CMMSImageViewDlg dialog(nullptr);
    dialog.SetImagePath(path);
    bool played = false;
    RunModalWith(dialog, [&] {
        CPictureStatic3* picture = dialog.m_wndPicture;
        EXPECT_TRUE(picture->IsAnimated());
        // Reaching frame 1 while running shows that the timer advances frames, not merely that the
        // first frame was drawn.
        played = PumpUntil("the animation at its second frame", [picture] {
            return picture->IsRunning() && picture->FrameIndex() >= 1;
        });
        EXPECT_EQ(picture->GetRect().GetSize(), wxSize(40, 30));
    });
    EXPECT_TRUE(played);
    // Once ShowModal returns, the animation is stopped; an unchanged frame index after Settle
    // shows that nothing keeps advancing it.
    EXPECT_FALSE(dialog.m_wndPicture->IsRunning());
    const int frame = dialog.m_wndPicture->FrameIndex();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(dialog.m_wndPicture->FrameIndex(), frame);
}

TEST_F(ViewerFixture, EnterEscAndTheCloseBoxCloseTheModalViewer) {
    const std::string path = Jpeg(100, 80);
    struct Case {
        const char* name;
        int key;  // 0: the close box
        int result;
    } cases[] = {
        {"Esc", WXK_ESCAPE, wxID_CANCEL},
        {"Enter", WXK_RETURN, wxID_OK},
        {"keypad Enter", WXK_NUMPAD_ENTER, wxID_OK},
        {"close box", 0, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMMSImageViewDlg dialog(nullptr);
        dialog.SetImagePath(path);
        bool closed = false;
        // CallAfter queues the lambda, so it runs inside ShowModal's event loop after the dialog
        // has started.
        dialog.CallAfter([&] {
            EXPECT_TRUE(PumpUntil("the dialog shown", [&] { return dialog.IsShownOnScreen(); }));
            if (c.key == 0) {
                dialog.Close();
            } else {
                // The key goes in as wxEVT_CHAR_HOOK, the event a dialog receives before any of
                // its child controls.
                wxKeyEvent key(wxEVT_CHAR_HOOK);
                key.m_keyCode = c.key;
                key.SetEventObject(&dialog);
                dialog.HandleWindowEvent(key);
            }
            // If the key or close box did not end the modal loop, EndModal(-1) ends it anyway, so
            // ShowModal returns -1 and the case fails instead of hanging.
            closed = !dialog.IsModal();
            if (!closed) dialog.EndModal(-1);
        });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_TRUE(closed);
    }
}

}  // namespace
}  // namespace pellora::test
