#pragma once
// A control that shows one picture (a still picture or an animated GIF) from a memory canvas.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "client/compose/picture_animator.h"
#include "client/compose/picture_canvas.h"
#include "client/compose/picture_fit.h"

namespace pellora {

/// How a picture control sizes itself and its still pictures.
enum class PictureFit {
    Fitted,   ///< control and canvas 173 x 148; a still picture is scaled down to fit
    Natural,  ///< control and canvas of the picture's size; drawn at its own size
};

/// The shared design of the picture controls: load (file, resource or memory), then GetSize,
/// SetBkColor and Draw. A GIF of two or more graphic blocks plays on its own thread.
class PictureStaticBase : public wxWindow {
  public:
    /// A control without picture at pos of parent.
    PictureStaticBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      PictureFit fit);
    /// Stops the animation and releases everything.
    ~PictureStaticBase() override;

    /// Reads the file (at most 32 MiB) and loads it; false, the control unchanged, when it cannot
    /// be read.
    bool LoadFile(const std::string& path);
    /// Reads the file and loads it only when it holds a picture that loads; false, the control
    /// unchanged (picture, canvas and size), otherwise.
    bool LoadFileIfPicture(const std::string& path);
    /// Loads a picture of the program's resources; false, the control unchanged, when missing.
    bool LoadFromResource(const std::string& name, const std::string& type);
    /// Replaces the picture with the one in bytes; false when it does not load (the control is
    /// then empty).
    bool LoadFromMemory(std::string_view bytes);
    /// The picture's size in pixels (a GIF's logical screen).
    PictureSize GetSize() const { return m_sizePicture; }
    /// Sets the background and fills the canvas with it; nothing without a canvas.
    void SetBkColor(const wxColour& colour);
    /// Starts the animation, or draws the still picture into the canvas.
    bool Draw();
    /// Ends the animation thread.
    void Stop();
    /// Stops and releases everything loaded.
    void ClearPicture();
    /// True for a GIF with two or more frames loaded.
    bool IsAnimated() const;
    /// Sizes the control and creates its canvas.
    bool SetupCanvas(int width, int height);

    /// True when the canvas exists.
    bool IsReady() const { return m_bReady; }
    /// True while the animation thread runs.
    bool IsRunning() const { return m_animator.Running(); }
    /// The frame the animation is at.
    int FrameIndex() const { return m_animator.FrameIndex(); }
    /// A canvas pixel (white outside the canvas or without one).
    PictureColour CanvasPixel(int x, int y) const;

  private:
    /// A picture decoded from bytes, not yet in the control.
    struct DecodedPicture {
        bool ok = false;   ///< it loads
        bool gif = false;  ///< the bytes are a GIF
        int colorTableBytes = 0;
        PictureSize size;     ///< the picture's size (a GIF's logical screen, read also on failure)
        wxImage still;        ///< the still picture (invalid for an animation)
        wxPoint place{0, 0};  ///< the still picture's place in the logical screen
        std::vector<AnimationFrame> frames;  ///< the frames of an animation
    };
    static DecodedPicture Decode(std::string_view bytes);
    bool Commit(DecodedPicture decoded);
    void OnPaint(wxPaintEvent& event);
    void CanvasChanged();

    const PictureFit m_fit;
    PictureSize m_sizePicture;
    PictureColour m_clrBack;
    int m_nColorTableBytes = 0;
    bool m_bGif = false;
    bool m_bReady = false;
    wxImage m_pStillPicture;  ///< the still picture (invalid when none)
    wxPoint m_stillPlace;     ///< its place in the logical screen (a GIF frame's left and top)
    mutable std::mutex m_canvasLock;
    PictureCanvas m_canvas;
    PictureAnimator m_animator;
    std::atomic<unsigned> m_generation{0};
    unsigned m_paintedGeneration = ~0u;
    wxBitmap m_paintBitmap;
};

}  // namespace pellora
