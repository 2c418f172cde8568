#pragma once
// The memory canvas a picture control draws into: RGB pixels, every rectangle clipped to it.

#include <cstdint>
#include <vector>

namespace pellora {

/// An RGB colour.
struct PictureColour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    bool operator==(const PictureColour&) const = default;
};

/// A decoded picture: width x height pixels of RGBA, row by row.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A rectangle of pixels.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A saved area of a canvas: its place and its pixels (the part inside the canvas).
struct PictureArea {
    PictureRect rect;
    std::vector<std::uint8_t> rgb;
};

/// An RGB canvas. Nothing outside it is ever read or written.
class PictureCanvas {
  public:
    /// Makes the canvas width x height (an empty one for a side of 0 or less); all pixels black.
    void Create(int width, int height);
    /// Drops the pixels: the canvas is empty.
    void Release();
    /// True when it has pixels.
    bool Exists() const { return !m_rgb.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// Fills the part of rect inside the canvas.
    void Fill(PictureRect rect, PictureColour colour);
    /// Draws picture at (x, y) at its own size, blended by its alpha; clipped.
    void Draw(const RgbaPicture& picture, int x, int y);
    /// The pixels under rect (clipped).
    PictureArea Save(PictureRect rect) const;
    /// Puts a saved area back.
    void Restore(const PictureArea& area);
    /// The pixel at (x, y); white outside.
    PictureColour At(int x, int y) const;
    /// All pixels, row by row, 3 bytes each.
    const std::vector<std::uint8_t>& Pixels() const { return m_rgb; }

  private:
    PictureRect Clip(PictureRect rect) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgb;
};

}  // namespace pellora
