#pragma once
// The block walk of GIF data: the logical screen, the graphic blocks and their one-frame cuts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/// The delay of a frame without a graphic control extension.
inline constexpr std::uint32_t kGifNoDelay = 0xFFFFFFFFu;

/// One graphic block of a GIF cut into a one-frame GIF of its own.
struct GifFrameCut {
    std::string bytes;  ///< header, screen descriptor, global table, the frame's blocks, trailer
    int left = 0;       ///< the frame's place in the logical screen
    int top = 0;
    int width = 0;  ///< the frame's size (0 for a plain-text extension)
    int height = 0;
    std::uint32_t delay = kGifNoDelay;  ///< hundredths of a second
    std::uint32_t disposal = 0;         ///< disposal method 0 to 7
};

/// Reads GIF data without trusting any length in it: every read stays inside the data.
class GifWalker {
  public:
    /// True when data begins with "GIF".
    static bool IsGif(std::string_view data);

    /// A walk over data (not copied; it must outlive the walker).
    explicit GifWalker(std::string_view data);

    /// The logical screen's width and height (0 where the data is too short to hold them).
    int ScreenWidth() const { return m_width; }
    int ScreenHeight() const { return m_height; }
    /// Bytes of the global colour table (0 when it has none).
    int ColorTableBytes() const { return m_nColorTableBytes; }

    /// The number of graphic blocks.
    int CountGraphicBlocks() const;
    /// Every graphic block cut into a one-frame GIF, in file order.
    std::vector<GifFrameCut> CutFrames() const;

  private:
    struct Group {
        std::size_t start = 0;  ///< first block of the frame (control extension or image)
        std::size_t end = 0;    ///< just past the image descriptor or plain-text extension
        GifFrameCut place;      ///< place, size, delay and disposal (no bytes)
    };
    std::optional<Group> NextGroup(std::size_t& pos) const;
    std::size_t FirstBlock() const { return 13 + static_cast<std::size_t>(m_nColorTableBytes); }

    std::string_view m_data;
    int m_width = 0;
    int m_height = 0;
    int m_nColorTableBytes = 0;
};

}  // namespace pellora
