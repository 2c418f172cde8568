/*
 * Runs a GIF's frames on a worker thread. The thread draws each frame into the shared canvas under
 * the caller's lock, waits out the frame's delay on a condition variable, then disposes of the
 * frame and moves on. SetFrames and Clear stop any running thread before they replace the frames.
 * Stop wakes the wait through m_stopSignalled, so the worker never sleeps out a long delay once
 * stopping has begun.
 */
#include "client/compose/picture_animator.h"

namespace pellora {

PictureAnimator::PictureAnimator(PictureCanvas& canvas, const PictureColour& back, std::mutex& lock,
                                 std::function<void()> invalidate)
    : m_canvas(canvas), m_back(back), m_lock(lock), m_invalidate(std::move(invalidate)) {}

PictureAnimator::~PictureAnimator() { Stop(); }

void PictureAnimator::SetFrames(std::vector<AnimationFrame> frames, PictureSize screen) {
    // Stopping first keeps the worker from reading the frames while they are being replaced.
    Stop();
    m_frames = std::move(frames);
    m_screen = screen;
    m_save.reset();
    m_nFrame = 0;
}

void PictureAnimator::Clear() { SetFrames({}, {}); }

bool PictureAnimator::Start() {
    if (m_thread.joinable()) return true;
    if (m_frames.size() < 2) return false;
    // A shorter frame list than the earlier one may leave the index past its end; in that case it
    // wraps to 0.
    if (m_nFrame >= static_cast<int>(m_frames.size())) m_nFrame = 0;
    m_bRunning = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void PictureAnimator::Stop() {
    m_bRunning = false;
    m_bStopping = true;
    {
        std::lock_guard<std::mutex> guard(m_eventLock);
        m_stopSignalled = true;
    }
    m_stopEvent.notify_all();
    // The thread wakes from any wait at once; nothing it uses is released before it has ended.
    if (m_thread.joinable()) m_thread.join();
    {
        std::lock_guard<std::mutex> guard(m_eventLock);
        // Cleared after the join so that the next run's waits last their full delay again.
        m_stopSignalled = false;
    }
    m_bStopping = false;
}

PictureRect PictureAnimator::RectOf(const AnimationFrame& frame) {
    return {frame.left, frame.top, frame.picture.width, frame.picture.height};
}

void PictureAnimator::Dispose(const AnimationFrame& frame) {
    if (frame.disposal == 2) {
        m_canvas.Fill(RectOf(frame), m_back);
    } else if (frame.disposal == 3 && m_save) {
        m_canvas.Restore(*m_save);
        m_save.reset();
    }
}

void PictureAnimator::Run() {
    m_bRunning = true;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The frame shown when an earlier run stopped was drawn but never disposed of; this
        // disposes of it before drawing resumes.
        Dispose(m_frames[static_cast<std::size_t>(m_nFrame)]);
    }
    while (!m_bStopping) {
        const AnimationFrame& frame = m_frames[static_cast<std::size_t>(m_nFrame)];
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (frame.disposal == 3) m_save = m_canvas.Save(RectOf(frame));
            m_canvas.Draw(frame.picture, frame.left, frame.top);
        }
        if (m_invalidate) m_invalidate();
        if (m_bStopping) break;
        {
            std::unique_lock<std::mutex> wait(m_eventLock);
            m_stopEvent.wait_for(wait, FrameWait(frame.delay), [this] { return m_stopSignalled; });
        }
        if (m_bStopping) break;
        std::lock_guard<std::mutex> guard(m_lock);
        Dispose(frame);
        // After the last frame the whole logical screen is filled with the background; for
        // example, with 3 frames, index 2 wraps to 0.
        if (m_nFrame + 1 >= static_cast<int>(m_frames.size())) {
            m_nFrame = 0;
            m_canvas.Fill({0, 0, m_screen.cx, m_screen.cy}, m_back);
        } else {
            ++m_nFrame;
        }
    }
    m_bRunning = false;
}

}  // namespace pellora
