// The canvas' clipping and the animation thread: frame order, waits, disposal, wrap and stop.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "client/compose/picture_animator.h"
#include "client/compose/picture_fit.h"

namespace pellora {
namespace {

using namespace std::chrono_literals;

const PictureColour kRed{255, 0, 0};
const PictureColour kBlue{0, 0, 255};
const PictureColour kGrey{9, 9, 9};

RgbaPicture Solid(int w, int h, PictureColour c, std::uint8_t alpha = 255) {
    RgbaPicture p;
    p.width = w;
    p.height = h;
    for (int n = 0; n < w * h; ++n) p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, alpha});
    return p;
}

TEST(PictureCanvas, NothingOutsideTheCanvasIsTouched) {
    PictureCanvas canvas;
    canvas.Create(4, 3);
    canvas.Fill({-100, -100, 1000, 1000}, kGrey);
    canvas.Draw(Solid(3, 3, kRed), 2, 2);  // clipped to (2,2)-(3,2)
    canvas.Draw(Solid(3, 3, kBlue), -2, -2);
    canvas.Draw(Solid(2, 2, kBlue, 0), 0, 1);  // transparent
    RgbaPicture liar = Solid(2, 2, kRed);
    liar.width = 100000;  // holds fewer pixels than it claims
    canvas.Draw(liar, 0, 0);
    canvas.Fill({3, 0, -5, 2}, kRed);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(1, 0), kGrey);
    EXPECT_EQ(canvas.At(0, 1), kGrey);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(3, 2), kRed);
    EXPECT_EQ(canvas.At(1, 2), kGrey);
    const PictureArea saved = canvas.Save({2, 1, 10, 10});
    EXPECT_EQ(saved.rect.width, 2);
    canvas.Fill({0, 0, 4, 3}, kBlue);
    canvas.Restore(saved);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(1, 2), kBlue);
    canvas.Create(2, 2);
    canvas.Restore(saved);  // saved from a larger canvas: not put back
    EXPECT_EQ(canvas.At(1, 1), (PictureColour{0, 0, 0}));
}

/// An animator over a 6 x 2 canvas that records the canvas after every frame drawn.
struct Animation {
    Animation() {
        canvas.Create(6, 2);
        canvas.Fill({0, 0, 6, 2}, back);
    }
    std::vector<PictureColour> Row(int y) {
        std::vector<PictureColour> row;
        for (int x = 0; x < 6; ++x) row.push_back(canvas.At(x, y));
        return row;
    }
    PictureColour back{255, 255, 255};
    std::mutex lock;
    PictureCanvas canvas;
    std::vector<std::vector<PictureColour>> shots;
    std::vector<std::chrono::steady_clock::time_point> times;
    PictureAnimator animator{canvas, back, lock, [this] {
                                 std::lock_guard<std::mutex> guard(lock);
                                 shots.push_back(Row(0));
                                 times.push_back(std::chrono::steady_clock::now());
                             }};
    std::size_t Shots() {
        std::lock_guard<std::mutex> guard(lock);
        return shots.size();
    }
    void WaitShots(std::size_t n) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (Shots() < n && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(2ms);
        }
    }
};

AnimationFrame Frame(int left, int width, PictureColour c, std::uint32_t delay,
                     std::uint32_t disposal) {
    AnimationFrame f;
    f.picture = Solid(width, 2, c);
    f.left = left;
    f.delay = delay;
    f.disposal = disposal;
    return f;
}

TEST(PictureAnimator, DisposesEachFrameAndClearsTheScreenBeforeFrameZeroComesAgain) {
    Animation a;
    const PictureColour W = a.back;
    // Frame 0 (disposal 3) is taken away again before frame 1; frame 1 (none) stays until the
    // screen is cleared after the last frame; frame 2 (disposal 2) is filled with the background.
    std::vector<AnimationFrame> frames{Frame(0, 2, kRed, 5, 3), Frame(2, 2, kBlue, 5, 1),
                                       Frame(4, 2, kRed, 5, 2)};
    a.canvas.Fill({0, 0, 2, 2}, kGrey);  // what frame 0 covers
    a.animator.SetFrames(std::move(frames), {6, 2});
    ASSERT_TRUE(a.animator.Start());
    a.WaitShots(4);
    a.animator.Stop();
    EXPECT_FALSE(a.animator.Running());
    ASSERT_GE(a.shots.size(), 4u);
    using Row = std::vector<PictureColour>;
    EXPECT_EQ(a.shots[0], (Row{kRed, kRed, W, W, W, W}));
    EXPECT_EQ(a.shots[1], (Row{kGrey, kGrey, kBlue, kBlue, W, W}));
    EXPECT_EQ(a.shots[2], (Row{kGrey, kGrey, kBlue, kBlue, kRed, kRed}));
    EXPECT_EQ(a.shots[3], (Row{kRed, kRed, W, W, W, W}));
    // A frame is shown for its whole delay (5 is 50 ms), never cut short; how a delay maps to a
    // wait is FrameWait's table.
    const auto gap = a.times[1] - a.times[0];
    EXPECT_GE(gap, 45ms);
}

TEST(PictureAnimator, StopDuringALongDelayReturnsAtOnceAndALaterStartResumesThere) {
    Animation a;
    a.animator.SetFrames({Frame(0, 1, kRed, 1, 0), Frame(1, 1, kBlue, 60000, 0)}, {6, 2});
    ASSERT_TRUE(a.animator.Start());
    a.WaitShots(2);  // frame 1 now waits ten minutes
    ASSERT_EQ(a.animator.FrameIndex(), 1);
    const auto start = std::chrono::steady_clock::now();
    a.animator.Stop();
    // Woken, not waited out: far sooner than the ten minutes the frame would still wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, FrameWait(60000) / 100);
    EXPECT_EQ(a.Shots(), 2u);
    ASSERT_TRUE(a.animator.Start());  // resumes at frame 1
    a.WaitShots(3);
    a.animator.Stop();
    EXPECT_EQ(a.shots[2][1], kBlue);
    EXPECT_EQ(a.animator.FrameIndex(), 1);
    // New frames start again at frame 0; a single frame does not animate.
    a.animator.SetFrames({Frame(0, 1, kRed, 1, 0)}, {6, 2});
    EXPECT_EQ(a.animator.FrameIndex(), 0);
    EXPECT_FALSE(a.animator.Start());
}

}  // namespace
}  // namespace pellora
