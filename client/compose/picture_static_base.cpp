/*
 * Loads bytes from a file, a resource or memory and decodes them either into a still wxImage or
 * into a list of animation frames. The result is committed into the control's state and drawn into
 * an in-memory canvas, which OnPaint turns into a bitmap. The canvas is shared with the animator's
 * thread, so each access to it here happens under m_canvasLock. A generation counter, bumped on
 * each change from either thread, tells OnPaint when its cached bitmap is stale. After a load,
 * only the filled background shows until Draw is called.
 */
#include "client/compose/picture_static_base.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <fstream>

#include "client/compose/picture_decode.h"
#include "client/compose/picture_gif.h"
#include "client/compose/picture_header.h"
#include "client/compose/picture_limits.h"
#include "client/compose/picture_resources.h"

namespace pellora {
namespace {

PictureColour ColourOf(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }

// Files over kMaxPictureBytes are rejected by seeking to the end before anything is allocated; an
// empty file reads as success with no bytes.
bool ReadBounded(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxPictureBytes) return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(bytes.data(), size)) return false;
    return true;
}

}  // namespace

PictureStaticBase::PictureStaticBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, PictureFit fit)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_fit(fit),
      m_animator(m_canvas, m_clrBack, m_canvasLock, [this] {
          // On the animation thread: the paint happens on the user-interface thread.
          ++m_generation;
          // CallAfter queues the refresh on the user-interface thread's event loop, so no window
          // call is made from the animation thread.
          CallAfter([this] { Refresh(false); });
      }) {
    Bind(wxEVT_PAINT, &PictureStaticBase::OnPaint, this);
}

PictureStaticBase::~PictureStaticBase() { ClearPicture(); }

bool PictureStaticBase::LoadFile(const std::string& path) {
    std::string bytes;
    if (!ReadBounded(path, bytes)) return false;
    return LoadFromMemory(bytes);
}

bool PictureStaticBase::LoadFromResource(const std::string& name, const std::string& type) {
    const auto path = PictureResourcePath(name, type);
    if (!path) return false;
    return LoadFile(*path);
}

bool PictureStaticBase::LoadFromMemory(std::string_view bytes) {
    // Unlike LoadFileIfPicture, this clears first, so a failed decode leaves the control empty.
    ClearPicture();
    DecodedPicture decoded = Decode(bytes);
    // A failed load keeps the previous size, or a GIF's logical screen read before the failure.
    if (decoded.gif) {
        m_bGif = true;
        m_nColorTableBytes = decoded.colorTableBytes;
        m_sizePicture = decoded.size;
    }
    if (!decoded.ok) return false;
    return Commit(std::move(decoded));
}

bool PictureStaticBase::LoadFileIfPicture(const std::string& path) {
    std::string bytes;
    if (!ReadBounded(path, bytes)) return false;
    // Decoding before ClearPicture means data that is not a picture leaves the current picture,
    // canvas and size untouched.
    DecodedPicture decoded = Decode(bytes);
    if (!decoded.ok) return false;
    ClearPicture();
    return Commit(std::move(decoded));
}

PictureStaticBase::DecodedPicture PictureStaticBase::Decode(std::string_view bytes) {
    DecodedPicture decoded;
    // Oversized bytes are refused here as well, because LoadFromMemory does not go through
    // ReadBounded.
    if (bytes.size() > kMaxPictureBytes) return decoded;
    if (!GifWalker::IsGif(bytes)) {
        wxImage image = DecodePictureImage(bytes);
        if (!image.IsOk()) return decoded;
        decoded.size = {image.GetWidth(), image.GetHeight()};
        decoded.still = std::move(image);
        decoded.ok = true;
        return decoded;
    }
    decoded.gif = true;
    const GifWalker walker(bytes);
    decoded.colorTableBytes = walker.ColorTableBytes();
    decoded.size = {walker.ScreenWidth(), walker.ScreenHeight()};
    // The logical screen is checked against the pixel limit before any frame is decoded; a failure
    // here still reports gif and size.
    if (!PictureSizeAllowed(decoded.size)) return decoded;
    const int blocks = walker.CountGraphicBlocks();
    if (blocks == 0) return decoded;
    // A single graphic block is decoded from the whole data as a still picture; its cut is needed
    // only for the frame's left and top in the logical screen.
    if (blocks == 1) {
        wxImage image = DecodePictureImage(bytes);
        if (!image.IsOk()) return decoded;
        const std::vector<GifFrameCut> cuts = walker.CutFrames();
        decoded.still = std::move(image);
        decoded.place = cuts.empty() ? wxPoint(0, 0) : wxPoint(cuts[0].left, cuts[0].top);
        decoded.ok = true;
        return decoded;
    }
    // Frames are decoded one by one from their one-frame cuts, and their summed pixels are capped.
    // With 4096 x 4096 frames (16 Mi pixels each), the fourth frame brings the sum to exactly 64
    // Mi and is kept, while the fifth exceeds the cap and ends the loop without being added.
    std::uint64_t pixels = 0;
    for (const GifFrameCut& cut : walker.CutFrames()) {
        const wxImage image = DecodePictureImage(cut.bytes);
        if (!image.IsOk()) continue;  // left out of the animation
        pixels += static_cast<std::uint64_t>(image.GetWidth()) * image.GetHeight();
        if (pixels > kMaxAnimationPixels) break;
        AnimationFrame frame;
        frame.picture = ToRgbaPicture(image);
        frame.left = cut.left;
        frame.top = cut.top;
        frame.delay = cut.delay;
        frame.disposal = cut.disposal;
        decoded.frames.push_back(std::move(frame));
    }
    // The decode counts as loaded only when at least one frame decoded; the frames skipped above
    // do not count.
    decoded.ok = !decoded.frames.empty();
    return decoded;
}

bool PictureStaticBase::Commit(DecodedPicture decoded) {
    m_bGif = decoded.gif;
    m_nColorTableBytes = decoded.colorTableBytes;
    m_sizePicture = decoded.size;
    // With no frames the picture is a still one (any non-GIF, or a one-block GIF); otherwise the
    // frames go to the animator with the logical screen's size, and in both cases the canvas is
    // sized from the picture's size.
    if (decoded.frames.empty()) {
        m_pStillPicture = std::move(decoded.still);
        m_stillPlace = decoded.place;
    } else {
        m_animator.SetFrames(std::move(decoded.frames), m_sizePicture);
    }
    return SetupCanvas(m_sizePicture.cx, m_sizePicture.cy);
}

bool PictureStaticBase::SetupCanvas(int width, int height) {
    // A fitted control uses the fixed 173 x 148 canvas whatever the picture's size; a natural
    // control takes the picture's size.
    const int cw = m_fit == PictureFit::Fitted ? kPictureCanvasWidth : width;
    const int ch = m_fit == PictureFit::Fitted ? kPictureCanvasHeight : height;
    SetSize(cw, ch);
    {
        std::lock_guard<std::mutex> guard(m_canvasLock);
        m_canvas.Create(cw, ch);
        // Without a canvas the function returns before m_bReady is set.
        if (!m_canvas.Exists()) return false;
        // m_clrBack, the colour shared with the animator, is set to the button face colour, while
        // the canvas itself is first filled with the menu colour.
        m_clrBack = ColourOf(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        m_canvas.Fill({0, 0, cw, ch}, ColourOf(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)));
    }
    m_bReady = true;
    CanvasChanged();
    return true;
}

void PictureStaticBase::SetBkColor(const wxColour& colour) {
    // Before a canvas exists there is nothing to fill, so the colour is not stored either.
    if (!m_bReady) return;
    {
        std::lock_guard<std::mutex> guard(m_canvasLock);
        m_clrBack = ColourOf(colour);
        m_canvas.Fill({0, 0, m_canvas.Width(), m_canvas.Height()}, m_clrBack);
    }
    CanvasChanged();
}

bool PictureStaticBase::IsAnimated() const { return m_bGif && m_animator.FrameCount() > 1; }

bool PictureStaticBase::Draw() {
    if (!m_bReady) return false;
    // An animation is drawn by the animator's thread; Draw only starts it.
    if (IsAnimated()) {
        m_animator.Start();
        return true;
    }
    if (!m_pStillPicture.IsOk()) return false;
    // drawSize comes from FitDrawSize for a fitted control; otherwise it is the picture's own
    // size.
    const PictureSize drawSize =
        m_fit == PictureFit::Fitted ? FitDrawSize(m_sizePicture) : m_sizePicture;
    if (drawSize.cx <= 0 || drawSize.cy <= 0 || m_sizePicture.cx <= 0 || m_sizePicture.cy <= 0) {
        return false;
    }
    // The whole logical screen goes into the drawing size; a GIF frame keeps its place in it.
    const double sx = static_cast<double>(drawSize.cx) / m_sizePicture.cx;
    const double sy = static_cast<double>(drawSize.cy) / m_sizePicture.cy;
    wxImage image = m_pStillPicture;
    // Each side is scaled, rounded and kept at least 1. For example, a 346 x 296 screen drawn at
    // 173 x 148 gives sx = sy = 0.5, so a 100 x 60 frame at (20, 40) becomes 50 x 30 drawn at (10,
    // 20).
    const int w = std::max(1, static_cast<int>(image.GetWidth() * sx + 0.5));
    const int h = std::max(1, static_cast<int>(image.GetHeight() * sy + 0.5));
    if (w != image.GetWidth() || h != image.GetHeight()) {
        image = image.Scale(w, h, wxIMAGE_QUALITY_HIGH);
    }
    const RgbaPicture picture = ToRgbaPicture(image);
    {
        std::lock_guard<std::mutex> guard(m_canvasLock);
        m_canvas.Draw(picture, static_cast<int>(m_stillPlace.x * sx),
                      static_cast<int>(m_stillPlace.y * sy));
    }
    // The generation bump makes the next paint rebuild its bitmap from the canvas.
    ++m_generation;
    Refresh(m_fit == PictureFit::Fitted);
    return true;
}

void PictureStaticBase::Stop() { m_animator.Stop(); }

void PictureStaticBase::ClearPicture() {
    // The animator is cleared before the canvas is released. m_sizePicture is not reset, which is
    // how a failed LoadFromMemory keeps the previous size.
    m_animator.Clear();
    m_pStillPicture = wxImage();
    m_stillPlace = wxPoint(0, 0);
    {
        std::lock_guard<std::mutex> guard(m_canvasLock);
        m_canvas.Release();
        m_clrBack = PictureColour{};
    }
    m_bReady = false;
    m_bGif = false;
    m_nColorTableBytes = 0;
    // With the canvas released, the next paint sees a new generation and drops the old bitmap.
    ++m_generation;
}

PictureColour PictureStaticBase::CanvasPixel(int x, int y) const {
    std::lock_guard<std::mutex> guard(m_canvasLock);
    return m_canvas.At(x, y);
}

void PictureStaticBase::CanvasChanged() {
    ++m_generation;
    Refresh();
}

void PictureStaticBase::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The generation is read once into a local because the animation thread may bump it meanwhile;
    // a later bump only causes another rebuild on the next paint. m_paintedGeneration starts at
    // ~0u, so the first paint always builds the bitmap.
    const unsigned generation = m_generation;
    if (generation != m_paintedGeneration) {
        m_paintedGeneration = generation;
        std::lock_guard<std::mutex> guard(m_canvasLock);
        if (!m_canvas.Exists()) {
            m_paintBitmap = wxBitmap();
        } else {
            // wxImage holds RGB bytes row by row, width x height x 3, and the copy writes the
            // canvas's pixels into that layout.
            wxImage image(m_canvas.Width(), m_canvas.Height(), false);
            std::copy(m_canvas.Pixels().begin(), m_canvas.Pixels().end(), image.GetData());
            m_paintBitmap = wxBitmap(image);
        }
    }
    if (m_paintBitmap.IsOk()) dc.DrawBitmap(m_paintBitmap, 0, 0, false);
}

}  // namespace pellora
