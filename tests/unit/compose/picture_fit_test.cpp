// Fitting a still picture into a slot and the frame waits.
#include "client/compose/picture_fit.h"

#include <gtest/gtest.h>

namespace pellora {
namespace {

// The expected sizes fit 173x148. 640x480 is wider than 173/148, so it takes width 173 and height
// 480*173/640 = 129.75, cut to 129. 500x700 goes by height: 148 and 500*148/700 = 105.7, cut to
// 105. Pictures already inside are kept.
TEST(PictureFit, ScalesDownToTouchTheCanvasAndKeepsSmallPictures) {
    struct Case {
        PictureSize in, out;
    } cases[] = {
        {{640, 480}, {173, 129}},
        {{500, 700}, {105, 148}},
        {{400, 200}, {173, 86}},
        {{100, 300}, {49, 148}},
        {{300, 100}, {173, 57}},
        {{150, 100}, {150, 100}},
        {{173, 148}, {173, 148}},
        {{174, 148}, {173, 147}},
        {{173, 149}, {171, 148}},
        // The threshold: 1.169 and above go by width.
        {{1169, 1000}, {173, 147}},
        {{1168, 1000}, {172, 148}},
        {{0, 10}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.cx << "x" << c.in.cy);
        EXPECT_EQ(FitDrawSize(c.in), c.out);
    }
}

// 250 units wait 2500 ms, 0 to 4 wait 100 ms, and the largest 32-bit value also waits 100 ms.
TEST(PictureFit, FramesWaitTenMillisecondsPerDelayUnitAndATenthBelowFive) {
    struct Case {
        std::uint32_t delay;
        int ms;
    } cases[] = {{0, 100}, {4, 100}, {5, 50}, {10, 100}, {250, 2500}, {0xFFFFFFFFu, 100}};
    for (const Case& c : cases) EXPECT_EQ(FrameWait(c.delay).count(), c.ms) << c.delay;
}

}  // namespace
}  // namespace pellora
