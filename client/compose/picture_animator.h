#pragma once
// The animation of a GIF's frames on a thread of its own, drawing into a picture canvas.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "client/compose/picture_canvas.h"
#include "client/compose/picture_fit.h"

namespace pellora {

/// One decoded frame of an animated GIF.
struct AnimationFrame {
    RgbaPicture picture;
    int left = 0;  ///< place in the logical screen
    int top = 0;
    std::uint32_t delay = 0;     ///< hundredths of a second
    std::uint32_t disposal = 0;  ///< disposal method 0 to 7
};

/// Plays frames into a canvas: draws each, waits its delay, disposes of it, and after the last
/// fills the logical screen with the background before frame 0 comes again. The canvas and the
/// background are used only while lock is held; invalidate is called (on the animation thread,
/// without the lock) after every frame drawn.
class PictureAnimator {
  public:
    /// An animator over canvas and back, both guarded by lock.
    PictureAnimator(PictureCanvas& canvas, const PictureColour& back, std::mutex& lock,
                    std::function<void()> invalidate);
    /// Stops the thread.
    ~PictureAnimator();
    PictureAnimator(const PictureAnimator&) = delete;
    PictureAnimator& operator=(const PictureAnimator&) = delete;

    /// Stops, then takes frames and the logical screen's size; the next start is at frame 0.
    void SetFrames(std::vector<AnimationFrame> frames, PictureSize screen);
    /// Stops and drops the frames and the saved area.
    void Clear();
    /// Starts the thread at the frame where an earlier run stopped, unless it runs already or
    /// there are fewer than two frames; true when a thread runs afterwards.
    bool Start();
    /// Ends the thread; a thread waiting on a frame's delay wakes at once. Returns after it ended.
    void Stop();

    /// True while the thread is inside its loop.
    bool Running() const { return m_bRunning; }
    /// The frame the animation is at.
    int FrameIndex() const { return m_nFrame; }
    /// The number of frames.
    std::size_t FrameCount() const { return m_frames.size(); }

  private:
    void Run();
    void Dispose(const AnimationFrame& frame);
    static PictureRect RectOf(const AnimationFrame& frame);

    PictureCanvas& m_canvas;
    const PictureColour& m_back;
    std::mutex& m_lock;
    std::function<void()> m_invalidate;

    std::vector<AnimationFrame> m_frames;
    PictureSize m_screen;
    std::optional<PictureArea> m_save;  ///< the area under a shown frame of disposal 3
    std::atomic<int> m_nFrame{0};
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStopping{false};
    std::thread m_thread;
    std::mutex m_eventLock;
    std::condition_variable m_stopEvent;
    bool m_stopSignalled = false;
};

}  // namespace pellora
