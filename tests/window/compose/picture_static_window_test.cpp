// The picture controls on real windows: loading good, too big, bad and odd files, fitting, the
// placeholder and animation.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/wfstream.h>

#include <chrono>

#include "client/compose/picture_resources.h"
#include "client/compose/picture_statics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/compose/gif_builder.h"
#include "tests/window/compose/picture_samples.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

// Backgrounds are compared with exact equality against this colour, because the background is
// filled rather than decoded from a JPEG; only picture pixels need Near.
const PictureColour kWhite{255, 255, 255};

class PictureStaticTest : public ::testing::Test {
  protected:
    // The one frame hosts both kinds of control: the slot at (1, 0) and the viewer at (180, 0),
    // side by side in the 400-pixel frame.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "pictures", wxDefaultPosition, wxSize(400, 400));
        slot = new CPictureStatic(frame, 30000, wxPoint(1, 0));
        viewer = new CPictureStatic3(frame, 1061, wxPoint(180, 0));
        frame->Show();
        // Tests draw and read canvas pixels straight away, so the frame must be realised before
        // any of them runs.
        ASSERT_TRUE(WaitShown(frame));
    }
    // Destroying the frame also destroys the slot and the viewer it parents, so neither is deleted
    // on its own.
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }
    TempFolder folder{"pellora-pictures"};
    wxFrame* frame = nullptr;
    CPictureStatic* slot = nullptr;
    CPictureStatic3* viewer = nullptr;
};

TEST_F(PictureStaticTest, LoadsGoodFilesAndRefusesTooBigBadAndOddOnes) {
    // A valid 16 x 16 JPEG whose frame header gets patched, so the refusal can come only from the
    // declared size.
    std::string huge = JpegBytes(16, 16, 0, 0, 255);
    // The frame header now claims 5000 x 5000: refused before anything is decoded.
    const std::size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // In an SOF0 segment the marker is followed by a two-byte length and a one-byte precision, so
    // offsets 5 to 8 hold the height and then the width as big-endian 16-bit values.
    huge[sof + 5] = '\x13';
    huge[sof + 6] = '\x88';
    huge[sof + 7] = '\x13';
    huge[sof + 8] = '\x88';
    const std::string jpeg = JpegBytes(640, 480, 255, 0, 0);
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        PictureSize size;
    } cases[] = {
        {"good.jpg", jpeg, true, {640, 480}},
        {"small.JPEG", JpegBytes(150, 100, 0, 255, 0), true, {150, 100}},
        {"truncated.jpg", jpeg.substr(0, 200), false, {0, 0}},
        {"huge.jpg", huge, false, {0, 0}},
        {"random.jpg", std::string(5000, '\x5A'), false, {0, 0}},
        {"empty.jpg", "", false, {0, 0}},
        {"png.jpg", std::string("\x89PNG\r\n\x1A\n", 8) + std::string(64, '\0'), false, {0, 0}},
        {"gif-without-frames.jpg", TestGif(30, 20, {}), false, {30, 20}},
        {"still.gif", TestGif(30, 20, {SolidFrame(0, 0, 30, 20, 3)}), true, {30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh control, so a refused file cannot fall back on the picture of an
        // earlier case.
        CPictureStatic3 picture(frame, wxID_ANY, wxPoint(0, 200));
        const bool loaded = picture.LoadFile(folder.Write(c.name, c.bytes));
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(picture.IsReady(), c.loads);
        // A refused file is checked for size only when its header gave one: the GIF without frames
        // still reports 30 x 20, while the truncated, random, empty and PNG files have no size to
        // compare.
        if (c.loads || c.size.cx != 0) {
            EXPECT_EQ(picture.GetSize(), c.size);
        }
        // Draw reports failure when nothing is loaded, so it follows the load result case by case.
        EXPECT_EQ(picture.Draw(), c.loads);
        // The one-frame GIF loads, yet it still does not count as animated.
        EXPECT_FALSE(picture.IsAnimated());
        if (c.loads) {
            // This control takes the loaded picture's size as its client size, while the slot
            // keeps its fixed 173 x 148.
            EXPECT_EQ(picture.GetClientSize(), wxSize(c.size.cx, c.size.cy));
        }
    }
}

TEST_F(PictureStaticTest, AFileThatCannotBeReadLeavesThePictureAsItWas) {
    ASSERT_TRUE(slot->LoadFile(folder.Write("a.jpg", JpegBytes(100, 50, 0, 0, 255))));
    slot->SetBkColor(*wxWHITE);
    ASSERT_TRUE(slot->Draw());
    // Neither a missing file nor a folder may clear what was loaded before.
    EXPECT_FALSE(slot->LoadFile(folder.File("missing.jpg")));
    EXPECT_FALSE(slot->LoadFile(folder.path()));  // a folder
    EXPECT_EQ(slot->GetSize(), (PictureSize{100, 50}));
    EXPECT_TRUE(slot->IsReady());
    // No Draw comes after the failed loads, so the blue at the centre of the 100 x 50 picture
    // shows that the canvas was kept as well.
    EXPECT_TRUE(Near(slot->CanvasPixel(50, 25), 0, 0, 255));
}

TEST_F(PictureStaticTest, ASlotFitsLargePicturesAndDrawsSmallOnesAtTheirSizeOnTheBackground) {
    ASSERT_TRUE(slot->LoadFile(folder.Write("big.jpg", JpegBytes(640, 480, 255, 0, 0))));
    EXPECT_EQ(slot->GetSize(), (PictureSize{640, 480}));
    EXPECT_EQ(slot->GetSize().cx, 640);
    slot->SetBkColor(*wxWHITE);
    ASSERT_TRUE(slot->Draw());
    // The slot keeps its own client size whatever it loads; only the drawing is scaled.
    EXPECT_EQ(slot->GetClientSize(), wxSize(173, 148));
    // Drawn 173 x 129 at the top-left corner.
    EXPECT_TRUE(Near(slot->CanvasPixel(0, 0), 255, 0, 0));
    // The scale is min(173/640, 148/480) = 0.270, so 480 rows become 129, and row 127 lies inside
    // the picture while row 130 is background.
    EXPECT_TRUE(Near(slot->CanvasPixel(172, 127), 255, 0, 0));
    EXPECT_EQ(slot->CanvasPixel(100, 130), kWhite);

    ASSERT_TRUE(slot->LoadFile(folder.Write("small.jpg", JpegBytes(150, 100, 0, 255, 0))));
    slot->SetBkColor(*wxWHITE);
    ASSERT_TRUE(slot->Draw());
    // 150 x 100 fits within 173 x 148, so it is drawn unscaled, and the pixels just past its right
    // and bottom edges are background.
    EXPECT_TRUE(Near(slot->CanvasPixel(149, 99), 0, 255, 0));
    EXPECT_EQ(slot->CanvasPixel(151, 50), kWhite);
    EXPECT_EQ(slot->CanvasPixel(50, 101), kWhite);
    EXPECT_TRUE(Settle());  // paints without trouble
}

TEST_F(PictureStaticTest, ThePlaceholderIsAStillPictureThatFillsTheSlot) {
    ASSERT_TRUE(slot->LoadFromResource(kMmsPlaceholderName, kMmsPlaceholderType));
    // The placeholder is exactly the slot's client size, so it fills the slot with no background
    // showing.
    EXPECT_EQ(slot->GetSize(), (PictureSize{173, 148}));
    slot->SetBkColor(*wxWHITE);
    ASSERT_TRUE(slot->Draw());
    EXPECT_FALSE(slot->IsAnimated());
    EXPECT_NE(slot->CanvasPixel(172, 147), kWhite);  // the picture's own edge colour
    // A resource that cannot be loaded leaves the placeholder's size unchanged.
    EXPECT_FALSE(slot->LoadFromResource("280", "GIF"));
    EXPECT_EQ(slot->GetSize(), (PictureSize{173, 148}));
}

TEST_F(PictureStaticTest, AnAnimatedGifNamedJpgPlaysUnfittedAndStopsWithItsWindow) {
    const std::string gif =
        TestGif(400, 300, {SolidFrame(0, 0, 400, 300, 1, 5), SolidFrame(0, 0, 10, 10, 3, 5)});
    ASSERT_TRUE(slot->LoadFile(folder.Write("photo.jpg", gif)));
    EXPECT_TRUE(slot->IsAnimated());
    // The reported size is the GIF's 400 x 300, even though the slot is only 173 x 148.
    EXPECT_EQ(slot->GetSize(), (PictureSize{400, 300}));
    slot->SetBkColor(*wxWHITE);
    ASSERT_TRUE(slot->Draw());
    // The frame index has to advance by itself, which shows the animation runs without being
    // driven by the test.
    EXPECT_TRUE(PumpUntil("the second frame", [this] { return slot->FrameIndex() == 1; }));
    EXPECT_TRUE(slot->IsRunning());
    // Not fitted: the red frame fills the whole canvas.
    EXPECT_EQ(slot->CanvasPixel(172, 147), (PictureColour{255, 0, 0}));
    // A new load starts afresh; a still picture stops the thread.
    ASSERT_TRUE(slot->LoadFile(folder.Write("b.jpg", JpegBytes(20, 20, 0, 0, 255))));
    // Loading a still picture must end the running animation, not leave it behind the new picture.
    EXPECT_FALSE(slot->IsRunning());
    EXPECT_FALSE(slot->IsAnimated());
    ASSERT_TRUE(slot->LoadFile(folder.File("photo.jpg")));
    ASSERT_TRUE(slot->Draw());
    // Reloading the same GIF and drawing it starts the animation running again.
    EXPECT_TRUE(PumpUntil("the animation running", [this] { return slot->IsRunning(); }));
    // Destroying the window ends the thread (the frame goes in TearDown).
}

}  // namespace
}  // namespace pellora::test
