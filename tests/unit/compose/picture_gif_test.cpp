// The GIF block walk: counting graphic blocks and cutting them into one-frame GIFs.
#include "client/compose/picture_gif.h"

#include <gtest/gtest.h>

#include "tests/support/compose/gif_builder.h"

namespace pellora {
namespace {

using test::SolidFrame;
using test::TestGif;
using test::TestGifFrame;

// The 12-byte global table follows the 13 bytes of header and screen descriptor, so every cut
// shares a 25-byte prefix. The middle frame has no control extension, so it gets kGifNoDelay and
// disposal 0. The loop flag and the "hello" text add blocks that no cut may carry.
TEST(PictureGif, ReadsTheScreenAndCutsEveryFrameWithItsPlaceDelayAndDisposal) {
    TestGifFrame bare = SolidFrame(1, 2, 3, 4, 2);
    bare.control = false;
    const std::string gif =
        TestGif(20, 10, {SolidFrame(0, 0, 20, 10, 1, 7, 2), bare, SolidFrame(5, 6, 2, 2, 3, 0, 3)},
                true, "hello");
    const GifWalker walker(gif);
    EXPECT_EQ(walker.ScreenWidth(), 20);
    EXPECT_EQ(walker.ScreenHeight(), 10);
    EXPECT_EQ(walker.ColorTableBytes(), 12);
    EXPECT_EQ(walker.CountGraphicBlocks(), 3);

    const std::vector<GifFrameCut> cuts = walker.CutFrames();
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_EQ(cuts[0].delay, 7u);
    EXPECT_EQ(cuts[0].disposal, 2u);
    EXPECT_EQ(cuts[0].width, 20);
    EXPECT_EQ(cuts[1].delay, kGifNoDelay);
    EXPECT_EQ(cuts[1].disposal, 0u);
    EXPECT_EQ(cuts[1].left, 1);
    EXPECT_EQ(cuts[1].top, 2);
    EXPECT_EQ(cuts[1].height, 4);
    EXPECT_EQ(cuts[2].disposal, 3u);
    EXPECT_EQ(cuts[2].left, 5);
    // Each cut must be a whole GIF by itself: a second walker over it finds exactly one graphic
    // block.
    for (const GifFrameCut& cut : cuts) {
        SCOPED_TRACE(::testing::Message() << "frame " << (&cut - &cuts[0]));
        // Header, descriptor and table, then the frame's own blocks only, then the trailer.
        EXPECT_EQ(cut.bytes.substr(0, 25), gif.substr(0, 25));
        EXPECT_EQ(cut.bytes.back(), '\x3B');
        EXPECT_EQ(cut.bytes.find("NETSCAPE"), std::string::npos);
        EXPECT_EQ(cut.bytes.find("hello"), std::string::npos);
        const GifWalker one(cut.bytes);
        EXPECT_EQ(one.CountGraphicBlocks(), 1);
    }
    // The frame with a control extension starts with it.
    EXPECT_EQ(cuts[0].bytes.substr(25, 2), "\x21\xF9");
    // Without a control extension, the cut goes straight from the colour table to the image
    // separator.
    EXPECT_EQ(cuts[1].bytes[25], '\x2C');
}

// Every prefix of the two-frame GIF, from empty to whole, is walked. The count may only grow with
// the length and never passes 2, and CutFrames yields one cut per counted frame, so a block cut
// short is neither counted nor cut.
TEST(PictureGif, EveryCutShortDataStaysInsideAndCountsOnlyWholeBlocks) {
    const std::string gif =
        TestGif(8, 8, {SolidFrame(0, 0, 8, 8, 1, 5), SolidFrame(0, 0, 4, 4, 2, 5)});
    const int whole = GifWalker(gif).CountGraphicBlocks();
    ASSERT_EQ(whole, 2);
    int previous = 0;
    for (std::size_t n = 0; n <= gif.size(); ++n) {
        const GifWalker walker(std::string_view(gif).substr(0, n));
        const int count = walker.CountGraphicBlocks();
        EXPECT_GE(count, previous) << n;
        EXPECT_LE(count, whole) << n;
        EXPECT_EQ(walker.CutFrames().size(), static_cast<std::size_t>(count)) << n;
        previous = count;
    }
}

TEST(PictureGif, AnUnknownBlockOrAMissingImageEndsTheWalk) {
    std::string gif = TestGif(4, 4, {SolidFrame(0, 0, 4, 4, 1), SolidFrame(0, 0, 4, 4, 2)});
    // The second control extension is found by searching past the first one's introducer.
    const std::size_t second = gif.find("\x21\xF9", gif.find("\x21\xF9") + 1);
    ASSERT_NE(second, std::string::npos);
    std::string unknown = gif;
    // An introducer byte the walker does not know stops the walk after the first frame.
    unknown[second] = '\x55';
    EXPECT_EQ(GifWalker(unknown).CountGraphicBlocks(), 1);
    std::string otherLabel = gif;
    otherLabel[second + 1] = '\x33';
    EXPECT_EQ(GifWalker(otherLabel).CountGraphicBlocks(), 1);
    // A control extension followed by the trailer is no frame.
    const std::string lone = gif.substr(0, second + 8) + "\x3B";
    EXPECT_EQ(GifWalker(lone).CountGraphicBlocks(), 1);
    // A local colour table whose size passes the end.
    std::string table = gif;
    const std::size_t image = gif.find('\x2C', 25);
    // Byte 9 of the image descriptor is its packed field. 0x87 sets the local-table flag with size
    // bits 7, asking for 256 entries of 3 bytes, 768 bytes this small GIF lacks, so even the first
    // frame is refused.
    table[image + 9] = static_cast<char>(0x87);
    EXPECT_EQ(GifWalker(table).CountGraphicBlocks(), 0);
    EXPECT_FALSE(GifWalker::IsGif("\xFF\xD8\xFF"));
    EXPECT_EQ(GifWalker("GIF").CountGraphicBlocks(), 0);
}

}  // namespace
}  // namespace pellora
