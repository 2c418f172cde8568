/*
 * Keeps an RGB pixel buffer of width x height, 3 bytes a pixel, row by row. Every fill, draw, save
 * and restore goes through Clip, so only pixels inside the canvas are touched. An empty canvas
 * clips every rectangle to nothing, so all drawing on it does nothing.
 */
#include "client/compose/picture_canvas.h"

#include <algorithm>
#include <cstddef>

namespace pellora {

void PictureCanvas::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Release();
        return;
    }
    m_width = width;
    m_height = height;
    // Zero-filled, so a new canvas is black; for example, 173 x 148 takes 76,812 bytes.
    m_rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

void PictureCanvas::Release() {
    m_width = 0;
    m_height = 0;
    m_rgb.clear();
    // shrink_to_fit lets the buffer's memory go, not only its contents.
    m_rgb.shrink_to_fit();
}

PictureRect PictureCanvas::Clip(PictureRect rect) const {
    // The sums are taken in long so that x + width cannot overflow int, and a negative width or
    // height counts as 0; for example, {-5, 10, 20, 5} on a 173 x 148 canvas becomes {0, 10, 15,
    // 5}.
    const long left = std::max<long>(rect.x, 0);
    const long top = std::max<long>(rect.y, 0);
    const long right = std::min<long>(static_cast<long>(rect.x) + std::max(rect.width, 0), m_width);
    const long bottom =
        std::min<long>(static_cast<long>(rect.y) + std::max(rect.height, 0), m_height);
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void PictureCanvas::Fill(PictureRect rect, PictureColour colour) {
    const PictureRect c = Clip(rect);
    for (int y = c.y; y < c.y + c.height; ++y) {
        std::uint8_t* p = &m_rgb[(static_cast<std::size_t>(y) * m_width + c.x) * 3];
        for (int x = 0; x < c.width; ++x, p += 3) {
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
}

void PictureCanvas::Draw(const RgbaPicture& picture, int x, int y) {
    const std::size_t need =
        static_cast<std::size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0) * 4;
    // A picture with fewer bytes than width x height x 4 is not drawn at all.
    if (picture.rgba.size() < need) return;
    const PictureRect c = Clip({x, y, picture.width, picture.height});
    for (int row = c.y; row < c.y + c.height; ++row) {
        // The source starts row - y rows and c.x - x columns in, which skips the part clipped off
        // above and to the left.
        const std::uint8_t* s =
            &picture.rgba[(static_cast<std::size_t>(row - y) * picture.width + (c.x - x)) * 4];
        std::uint8_t* d = &m_rgb[(static_cast<std::size_t>(row) * m_width + c.x) * 3];
        for (int col = 0; col < c.width; ++col, s += 4, d += 3) {
            const unsigned a = s[3];
            if (a == 255) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            } else if (a != 0) {
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255 - a)) / 255);
            }
        }
    }
}

PictureArea PictureCanvas::Save(PictureRect rect) const {
    PictureArea area;
    // The area keeps the clipped rectangle, so its pixel count matches its rect exactly.
    area.rect = Clip(rect);
    const PictureRect& c = area.rect;
    area.rgb.reserve(static_cast<std::size_t>(c.width) * c.height * 3);
    for (int y = c.y; y < c.y + c.height; ++y) {
        const auto from = m_rgb.begin() + static_cast<std::ptrdiff_t>(
                                              (static_cast<std::size_t>(y) * m_width + c.x) * 3);
        area.rgb.insert(area.rgb.end(), from, from + static_cast<std::ptrdiff_t>(c.width) * 3);
    }
    return area;
}

void PictureCanvas::Restore(const PictureArea& area) {
    const PictureRect c = Clip(area.rect);
    // Only an area saved from a canvas of this size goes back.
    if (c.x != area.rect.x || c.y != area.rect.y || c.width != area.rect.width ||
        c.height != area.rect.height ||
        area.rgb.size() != static_cast<std::size_t>(c.width) * c.height * 3) {
        return;
    }
    for (int y = 0; y < c.height; ++y) {
        std::copy_n(area.rgb.begin() + static_cast<std::ptrdiff_t>(y) * c.width * 3, c.width * 3,
                    m_rgb.begin() + static_cast<std::ptrdiff_t>(
                                        (static_cast<std::size_t>(c.y + y) * m_width + c.x) * 3));
    }
}

PictureColour PictureCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    const std::uint8_t* p = &m_rgb[(static_cast<std::size_t>(y) * m_width + x) * 3];
    return {p[0], p[1], p[2]};
}

}  // namespace pellora
