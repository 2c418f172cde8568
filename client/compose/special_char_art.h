#pragma once
// The faces of the palettes' symbol buttons, drawn by the client itself.

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <string>

namespace pellora::special_char_art {

/// Size of one frame and of the whole three-frame bitmap.
inline constexpr int kFrameSize = 19;
inline constexpr int kBitmapWidth = 3 * kFrameSize;

/// Colours of the faces.
inline const wxColour kBorder(102, 102, 153);
inline const wxColour kNormalText(102, 102, 153);
inline const wxColour kNormalBack(255, 255, 255);
inline const wxColour kPressedText(255, 255, 255);
inline const wxColour kPressedBack(124, 124, 167);
inline const wxColour kHoveredText(255, 255, 255);
inline const wxColour kHoveredBack(88, 88, 131);

/// The 57 x 19 bitmap of one button (24-bit colour): three frames, each inside a one-pixel
/// border, showing the symbol (UTF-8): normal, pressed and hovered.
wxBitmap SymbolFrames(const std::string& utf8Symbol);

}  // namespace pellora::special_char_art
